// Engine figures: building a 40-entry screen from its scene layout table (target: under 2 ms),
// saving and loading a full progress record (target: under 1 ms), and one step of a tile
// explosion of 100 tiles (target: under 1 ms, a small part of a 60 Hz frame).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Effects/BlitExplosion.h"
#include "engine/core/BaseScene.h"
#include "engine/core/EngineState.h"
#include "engine/save/SaveData.h"
#include "runtime/storage/SharedStore.h"
#include "runtime/storage/StorageRoots.h"
#include "runtime/time/Loop.h"
#include "testing/engine/Games.h"
#include "testing/engine/TestScreen.h"

namespace {

// 40 entries over the test art: a backdrop, graphics, clips and the three kinds of buttons.
std::string fortyEntryTable() {
    const char* kinds[][2] = {{"g", "TestBoard"},
                              {"mc", "TestLamp"},
                              {"sb_btn", "TestButton"},
                              {"sp_btn", "TestPanelButton"},
                              {"mc_btn", "TestToggle"}};
    std::string xml = "<data>";
    xml += R"(<asset type="g" name="TestBackdrop" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>)";
    for (int i = 1; i < 40; ++i) {
        const auto& k = kinds[i % 5];
        xml += std::string("<asset type=\"") + k[0] + "\" name=\"" + k[1] + "\" btnName=\"b" +
               std::to_string(i) + "\" pX=\"" + std::to_string(20 * i) + "\" pY=\"" +
               std::to_string(13 * i) + R"(" sX=".5" sY=".5" alpha="1" rot="12.5"/>)";
    }
    return xml + "</data>";
}

class BenchScreen : public engine::BaseScene {
  public:
    explicit BenchScreen(const std::string& xml)
        : BaseScene(engine::testing::TestScreen::library()) {
        setTable(xml);
        createScene();
    }
};

void BM_BuildFortyEntryScreen(benchmark::State& state) {
    const std::string xml = fortyEntryTable();
    engine::testing::TestScreen::library();  // parse the art once, as a module does at load
    for (auto _ : state) {
        auto screen = std::make_shared<BenchScreen>(xml);
        benchmark::DoNotOptimize(screen->numChildren());
        screen->destroy();
    }
    state.SetLabel("target: under 2 ms");
}
BENCHMARK(BM_BuildFortyEntryScreen)->Unit(benchmark::kMillisecond);

void BM_SaveAndLoadFullRecord(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "qv-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    runtime::setStorageRoot(folder);
    engine::resetEngineState(engine::testing::variantOf(engine::testing::Game::Velmora));
    engine::SaveData::gameName = "Velmora";
    engine::GameInfo info;
    for (auto& scene : info.sceneInfo) {
        scene.isEnable = true;
        scene.hoType.assign(3, 1);
        scene.score.assign(3, 1234);
    }
    bool ok = true;
    for (auto _ : state) {
        ok = engine::SaveData::saveData(info) && ok;
        runtime::SharedStore::resetForTests();  // read back from the device, as a new run does
        const auto loaded = engine::SaveData::loadData();
        ok = loaded != nullptr && ok;
    }
    if (!ok) state.SkipWithError("save or load failed");
    state.SetLabel("target: under 1 ms");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveAndLoadFullRecord)->Unit(benchmark::kMillisecond);

void BM_ExplosionStep(benchmark::State& state) {
    runtime::Loop& loop = runtime::Loop::current();
    loop.reset();
    loop.useManualClock();
    const auto source = std::make_shared<runtime::BitmapData>(100, 100, true, 0xFFCC6633);
    auto explosion = std::make_shared<engine::BlitExplosion>(source);
    for (auto _ : state) loop.advance(engine::BlitExplosion::kStepMs);  // one step each
    benchmark::DoNotOptimize(explosion->tiles().data());
    state.SetLabel("target: under 1 ms");
    explosion.reset();
    loop.reset();
}
BENCHMARK(BM_ExplosionStep)->Unit(benchmark::kMicrosecond);

}  // namespace
