// Scene figures: building the largest scene of each game from its table (targets: under 5 ms
// with its pictures cached, under 50 ms cold, with a fresh art library), and one frame of it at
// full zoom on the software renderer (target: under 4 ms), and one unzoomed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Constants.h"
#include "engine/core/EngineState.h"
#include "engine/level/TestLevel.h"
#include "runtime/art/SymbolLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Surface.h"
#include "testing/GeneratedData.h"
#include "testing/engine/Games.h"

namespace {

// One benchmark case. The folder name under games/ also serves as the row's label, the variant
// selects the engine state to reset to, and art is the number in the table's file name, so 8 reads
// SceneHO_8.xml.
struct Largest {
    const char* game;
    engine::testing::Game variant;
    int art;
};
// the scenes with the most entries: Velmora 8, Tarrowind 3, Ossenby 2
const Largest kLargest[] = {{"velmora", engine::testing::Game::Velmora, 8},
                            {"tarrowind", engine::testing::Game::Tarrowind, 3},
                            {"ossenby", engine::testing::Game::Ossenby, 2}};

std::filesystem::path gameFolder(const char* game) {
    return runtime::testing::generatedFolder(std::string("games/") + game);
}

// Copies the whole file into a string. A file that cannot be opened gives an empty string rather
// than an exception, since the streams only set their fail bits.
std::string tableOf(const Largest& s) {
    std::ifstream in(gameFolder(s.game) / "scenes" / ("SceneHO_" + std::to_string(s.art) + ".xml"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<runtime::SymbolLibrary> libraryOf(const Largest& s) {
    return runtime::SymbolLibrary::fromManifest(gameFolder(s.game) / "art" / "manifest.json");
}

void BuildCached(benchmark::State& state) {
    // The argument is an index into kLargest, so the ranges registered at the end must stay within
    // the table.
    const Largest& s = kLargest[state.range(0)];
    engine::resetEngineState(engine::testing::variantOf(s.variant));
    const std::string table = tableOf(s);
    const auto lib = libraryOf(s);
    // Built before the timed loop from the same library and held until the function returns, so no
    // timed build is the first to ask for a picture.
    const auto warm = std::make_shared<engine::TestLevel>(table, lib);  // keeps pictures
    for (auto _ : state) {
        // The level is released at the end of each pass while the clock runs, so the figure covers
        // teardown as well as building.
        auto level = std::make_shared<engine::TestLevel>(table, lib);
        benchmark::DoNotOptimize(level.get());
    }
    state.SetLabel(s.game);
}

void BuildCold(benchmark::State& state) {
    const Largest& s = kLargest[state.range(0)];
    engine::resetEngineState(engine::testing::variantOf(s.variant));
    const std::string table = tableOf(s);
    for (auto _ : state) {
        state.PauseTiming();
        // A new library for each pass keeps pictures loaded by the previous pass from being reused
        // through it. It is released after the level, with timing on again.
        auto lib = libraryOf(s);  // reading the manifest is not part of the build
        state.ResumeTiming();
        auto level = std::make_shared<engine::TestLevel>(table, lib);
        benchmark::DoNotOptimize(level.get());
    }
    state.SetLabel(s.game);
}

void frame(benchmark::State& state, bool zoomed) {
    const Largest& s = kLargest[state.range(0)];
    engine::resetEngineState(engine::testing::variantOf(s.variant));
    const auto lib = libraryOf(s);
    const auto stage = runtime::Stage::create(1024, 600);
    const auto level = std::make_shared<engine::TestLevel>(tableOf(s), lib);
    if (zoomed) {
        level->setScale(engine::Constants::ZOOM_SCALE_MAX);
        // Shifts the enlarged level 300 left and 160 up, so the frame does not start at the
        // level's own origin.
        level->setPosition(-300, -160);
    }
    stage->addChild(level);
    runtime::Renderer renderer;
    runtime::Surface target;
    // One untimed frame first, so that whatever the renderer and the new surface set up on first
    // use stays out of the figure.
    renderer.renderStage(*stage, target, true);
    for (auto _ : state) renderer.renderStage(*stage, target, true);
    state.SetLabel(s.game);
}

void FrameAtFullZoom(benchmark::State& state) {
    frame(state, true);
}

void FrameUnzoomed(benchmark::State& state) {
    frame(state, false);
}

// DenseRange includes both ends: 0, 1 and 2, one run for each row of kLargest. A row added there
// needs a higher upper bound in all four registrations.
BENCHMARK(BuildCached)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildCold)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameAtFullZoom)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(FrameUnzoomed)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
