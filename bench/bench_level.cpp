// Level figures: building a level from a 40-entry table (target: under 3 ms), a frame of a
// level at full zoom during a take with a hint's sparkle ring and glow (target: under 4 ms and
// within 1.5 x the bare SDL2 frame of the render benchmarks, measured in the same run), and a
// tap on a level of 40 items, hit test and dispatch (target: under 30 us).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "BenchScene.h"
#include "engine/core/Constants.h"
#include "engine/core/DifficultLevel.h"
#include "engine/core/EngineState.h"
#include "engine/core/GameMode.h"
#include "engine/core/HoType.h"
#include "engine/level/HoItem.h"
#include "engine/level/TestLevel.h"
#include "runtime/art/SymbolLibrary.h"
#include "testing/GeneratedData.h"
#include "testing/engine/Games.h"
#include "velmora/generated/TestLevelTable.h"

namespace {

using namespace benchscene;

std::shared_ptr<SymbolLibrary> velmoraArt() {
    static const auto art = SymbolLibrary::fromManifest(
        runtime::testing::generatedFolder("games/velmora") / "art" / "manifest.json");
    return art;
}

// Game A's test level grown to 40 entries: its backdrop, its 28 items, 10 more items and its
// foreground; the 40-item form for the tap has two more items.
std::string fortyEntryTable(int extraItems = 10) {
    std::string xml = velmora::kTestLevelTable;
    const auto end = xml.rfind("  <asset type=\"g\" name=\"deco_test_fg\"");
    std::string more;
    for (int i = 0; i < extraItems; ++i) {
        more += "  <asset type=\"it\" name=\"Key_item_1\" active=\"0\" pX=\"" +
                std::to_string(80 + 90 * i) +
                "\" pY=\"470\" sX=\"0.6\" sY=\"0.6\" alpha=\"1\" "
                "rot=\"10\"/>\n";
    }
    return xml.insert(end, more);
}

struct LevelStage {
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Sprite> root;
    std::shared_ptr<engine::TestLevel> level;

    explicit LevelStage(const std::string& table, std::uint32_t difficulty) {
        Loop::current().reset();
        Loop::current().useManualClock();
        engine::resetEngineState(engine::testing::variantOf(engine::testing::Game::Velmora));
        SymbolLibrary::registerLibrary(kHostOwner, velmoraArt());
        engine::Constants::gameMode = engine::GameMode::ARCADE;
        engine::Constants::hoType = engine::HoType::IMAGES;
        engine::Constants::chooseDifficulty(difficulty);
        stage = Stage::create(kWidth, kHeight);
        root = stage->addChild(std::make_shared<Sprite>());
        level = std::make_shared<engine::TestLevel>(table, velmoraArt());
        root->addChild(level);
    }
    ~LevelStage() {
        level->destroy();
        SymbolLibrary::unregisterLibrary(kHostOwner);
    }
    // Zoomed to full scale over the middle, one item flying to its slot, another hinted.
    void takeUnderZoom() {
        level->setScale(engine::Constants::ZOOM_SCALE_MAX);
        level->setPosition(-400, -200);
        engine::Constants::CURRENT_ZOOM_SCALE = engine::Constants::settings().zoomedInFactor;
        const auto items = level->listedItems();
        items[3]->showHint();
        const auto target = items[0]->localToGlobal({0, 0});
        stage->pointerDown(target.x, target.y);
        stage->pointerUp(target.x, target.y);
        Loop::current().advance(500);
    }
};

void BM_BuildLevelFromFortyEntries(benchmark::State& state) {
    const std::string table = fortyEntryTable();
    LevelStage warm(table, engine::DifficultLevel::CASUAL);  // the art's pictures, drawn once
    for (auto _ : state) {
        auto level = std::make_shared<engine::TestLevel>(table, velmoraArt());
        benchmark::DoNotOptimize(level.get());
    }
}
BENCHMARK(BM_BuildLevelFromFortyEntries)->Unit(benchmark::kMillisecond);

void BM_LevelFrameAtFullZoomDuringTake(benchmark::State& state) {
    LevelStage scene(fortyEntryTable(), engine::DifficultLevel::NORMAL);
    scene.takeUnderZoom();
    Renderer r;
    Surface target;
    for (auto _ : state) r.renderStage(*scene.stage, target, true);
}
BENCHMARK(BM_LevelFrameAtFullZoomDuringTake)->Unit(benchmark::kMillisecond);

void BM_TapOnFortyItemLevel(benchmark::State& state) {
    LevelStage scene(fortyEntryTable(12), engine::DifficultLevel::CASUAL);
    // A listed item in slot 5: the tap is hit-tested, refused and reported to the level.
    const auto item = scene.level->listedItems()[5];
    const auto at = item->localToGlobal({0, 0});
    for (auto _ : state) {
        scene.stage->pointerDown(at.x, at.y);
        scene.stage->pointerUp(at.x, at.y);
    }
}
BENCHMARK(BM_TapOnFortyItemLevel)->Unit(benchmark::kMicrosecond);

// The figures side by side, with the targets.
void BM_LevelSummary(benchmark::State& state) {
    double build = 0, frame = 0, sdl = 0, tap = 0;
    for (auto _ : state) {
        const std::string table = fortyEntryTable();
        {
            LevelStage warm(table, engine::DifficultLevel::CASUAL);
            const auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < 20; ++i)
                benchmark::DoNotOptimize(std::make_shared<engine::TestLevel>(table, velmoraArt()));
            build = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count() /
                    20;
        }
        {
            LevelStage scene(table, engine::DifficultLevel::NORMAL);
            scene.takeUnderZoom();
            Renderer r;
            Surface target;
            r.renderStage(*scene.stage, target, true);
            const auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < 30; ++i) r.renderStage(*scene.stage, target, true);
            frame = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count() /
                    30;
        }
        {
            Scene reference;
            BareSdl bare(reference);
            sdl = bare.msPerFrame(reference, 30);
        }
        {
            LevelStage scene(fortyEntryTable(12), engine::DifficultLevel::CASUAL);
            const auto at = scene.level->listedItems()[5]->localToGlobal({0, 0});
            const auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < 1000; ++i) {
                scene.stage->pointerDown(at.x, at.y);
                scene.stage->pointerUp(at.x, at.y);
            }
            tap = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                      .count() /
                  1000;
        }
    }
    state.counters["build_ms"] = build;
    state.counters["frame_ms"] = frame;
    state.counters["bare_sdl_ms"] = sdl;
    state.counters["frame_vs_bare"] = frame / sdl;
    state.counters["tap_us"] = tap;
    std::printf(
        "level: build from 40 entries %.2f ms (target < 3), frame at full zoom during a take "
        "%.2f ms (target < 4), bare SDL2 %.2f ms, frame / bare = %.2f (target < 1.5), tap on 40 "
        "items %.1f us (target < 30)\n",
        build, frame, sdl, frame / sdl, tap);
}
BENCHMARK(BM_LevelSummary)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
