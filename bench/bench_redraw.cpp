// Redraw figures, each also as a multiple of one memcpy of a 1024 x 600 frame measured in the
// same run: a countdown tick during play (target: under 0.05 ms, the median of 21 ticks), a
// frame during a take at full zoom with the hint's ring and glow (under 1 ms, the mean of its
// frames), a full redraw of a play frame (under 0.5 ms, the median of nine batches of 50), and
// the cold build of the largest scene (under 30 ms, the mean of five builds, each with a fresh
// library; the first also draws each glyph for the process). Each game's test level over its
// committed art, as its variant plays it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Constants.h"
#include "engine/core/DifficultLevel.h"
#include "engine/core/EngineState.h"
#include "engine/core/GameMode.h"
#include "engine/core/HoType.h"
#include "engine/level/HoItem.h"
#include "engine/level/TestLevel.h"
#include "ossenby/generated/TestLevelTable.h"
#include "runtime/art/SymbolLibrary.h"
#include "runtime/core/Owner.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Surface.h"
#include "runtime/time/Loop.h"
#include "runtime/time/Random.h"
#include "tarrowind/generated/TestLevelTable.h"
#include "testing/GeneratedData.h"
#include "testing/engine/Games.h"
#include "velmora/generated/TestLevelTable.h"

namespace {

using namespace runtime;
using engine::testing::Game;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1024;
constexpr int kHeight = 600;
// Lists the items that put Tarrowind's costliest take under the zoom.
constexpr std::uint32_t kSeed = 1;

struct GameArt {
    const char* folder;
    Game variant;
    const char* testLevel;
    int largestScene;  // the scene with the most entries
};
const GameArt kGames[] = {{"velmora", Game::Velmora, velmora::kTestLevelTable, 8},
                          {"tarrowind", Game::Tarrowind, tarrowind::kTestLevelTable, 3},
                          {"ossenby", Game::Ossenby, ossenby::kTestLevelTable, 2}};

std::filesystem::path folderOf(const GameArt& g) {
    return runtime::testing::generatedFolder(std::string("games/") + g.folder);
}

std::shared_ptr<SymbolLibrary> artOf(const GameArt& g) {
    return SymbolLibrary::fromManifest(folderOf(g) / "art" / "manifest.json");
}

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// This thread's CPU time: less moved than the clock by other work on a loaded machine.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// One memcpy of a frame's pixels: the floor the other figures are measured against.
double memcpyMs() {
    std::vector<std::uint32_t> from(std::size_t(kWidth) * kHeight, 0xFF336699u);
    std::vector<std::uint32_t> to(from.size());
    std::memcpy(to.data(), from.data(), from.size() * 4);  // touch both once
    constexpr int kRuns = 200;
    const auto t0 = Clock::now();
    for (int i = 0; i < kRuns; ++i) {
        from[std::size_t(i)] = std::uint32_t(i);
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    return msSince(t0) / kRuns;
}

// The middle one: other work on the machine moves some runs far.
double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// A game's test level in play on a 1024 x 600 stage, arcade on normal: its panel with the
// countdown on, nothing tapped yet.
struct PlayStage {
    std::shared_ptr<SymbolLibrary> art;
    std::shared_ptr<Stage> stage;
    std::shared_ptr<engine::TestLevel> level;
    Renderer renderer;
    Surface frame;

    explicit PlayStage(const GameArt& g) : art(artOf(g)) {
        Loop::current().reset();
        Loop::current().useManualClock();
        engine::resetEngineState(engine::testing::variantOf(g.variant));
        SymbolLibrary::registerLibrary(kHostOwner, art);
        engine::Constants::gameMode = engine::GameMode::ARCADE;
        engine::Constants::hoType = engine::HoType::IMAGES;
        engine::Constants::chooseDifficulty(engine::DifficultLevel::NORMAL);
        // The same items listed every run: which one the take zooms over moves the figure.
        seedRandom(kSeed);
        stage = Stage::create(kWidth, kHeight);
        auto root = stage->addChild(std::make_shared<Sprite>());
        level = std::make_shared<engine::TestLevel>(g.testLevel, art);
        root->addChild(level);
        Loop::current().advance(3000);  // past the level's opening
        // The second frame makes the pictures at screen resolution, the third the copies of
        // what stayed: play goes on from there.
        for (int i = 0; i < 3; ++i) renderer.renderStage(*stage, frame, true);
    }
    ~PlayStage() {
        level->destroy();
        SymbolLibrary::unregisterLibrary(kHostOwner);
    }
    double frameMs() const { return 1000.0 / Loop::current().frameRate(); }
    // Milliseconds of one frame drawn after the loop ran `ms`.
    double renderAfter(double ms) {
        Loop::current().advance(ms);
        const auto t0 = Clock::now();
        renderer.renderStage(*stage, frame);
        return msSince(t0);
    }
    // Zoomed to full scale over the middle and settled there: the first frame draws the zoom,
    // the next makes the copies at the new scale (forced: nothing else moves, and a frame
    // without changes draws nothing). Returns the milliseconds of that second frame.
    double zoom() {
        level->setScale(engine::Constants::ZOOM_SCALE_MAX);
        level->setPosition(-400, -200);
        engine::Constants::CURRENT_ZOOM_SCALE = engine::Constants::settings().zoomedInFactor;
        renderAfter(frameMs());
        Loop::current().advance(frameMs());
        const auto t0 = Clock::now();
        renderer.renderStage(*stage, frame, true);
        return msSince(t0);
    }
    // The hint's ring and glow on one listed item, another taken: frames until the take ends.
    double takeFramesMs(int frames) {
        const auto items = level->listedItems();
        items[3]->showHint();
        const auto at = items[0]->localToGlobal({0, 0});
        stage->pointerDown(at.x, at.y);
        stage->pointerUp(at.x, at.y);
        double total = 0;
        for (int i = 0; i < frames; ++i) total += renderAfter(frameMs());
        return total / frames;
    }
};

// The figures of one game; each benchmark measures the one it reports, so a filtered run
// (--benchmark_filter) measures, and profiles, only that one.
struct Tick {
    double ms = 0;
    int pixels = 0;  // redrawn by the last tick
};
Tick measureTick(const GameArt& g) {
    PlayStage play(g);
    constexpr int kTicks = 21;
    std::vector<double> ticks;
    for (int i = 0; i < kTicks; ++i) ticks.push_back(play.renderAfter(1000));
    Tick t;
    t.ms = median(ticks);
    for (const PixelRect& r : play.renderer.redrawn()) t.pixels += r.width * r.height;
    return t;
}

struct Full {
    double ms = 0;
    bool background = false;  // painted under a full frame
};
Full measureFull(const GameArt& g) {
    PlayStage play(g);
    // forced: the whole frame, as with damage tracking off; batches of frames
    constexpr int kBatches = 9, kFrames = 50;
    std::vector<double> batches;
    for (int b = 0; b < kBatches; ++b) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kFrames; ++i) play.renderer.renderStage(*play.stage, play.frame, true);
        batches.push_back(msSince(t0) / kFrames);
    }
    return {median(batches), play.renderer.paintedBackground()};
}

struct Take {
    double ms = 0;
    double settleMs = 0;  // the frame after the zoom, which makes the copies at its scale
};
Take measureTake(const GameArt& g) {
    PlayStage play(g);
    Take t;
    t.settleMs = play.zoom();
    t.ms = play.takeFramesMs(30);
    return t;
}

struct Cold {
    double mean = 0, best = 0, cpu = 0;  // the mean, the fastest, the mean CPU time of a build
    double first = 0;                    // the first, which draws each glyph for the process
};
Cold measureCold(const GameArt& g) {
    engine::resetEngineState(engine::testing::variantOf(g.variant));
    std::ifstream in(folderOf(g) / "scenes" /
                     ("SceneHO_" + std::to_string(g.largestScene) + ".xml"));
    std::stringstream table;
    table << in.rdbuf();
    constexpr int kBuilds = 5;
    Cold c;
    for (int i = 0; i < kBuilds; ++i) {
        const auto lib = artOf(g);  // a fresh library: nothing drawn yet
        const double cpu0 = threadCpuMs();
        const auto t0 = Clock::now();
        auto level = std::make_shared<engine::TestLevel>(table.str(), lib);
        const double ms = msSince(t0);
        c.cpu += threadCpuMs() - cpu0;
        c.mean += ms;
        c.best = i == 0 ? ms : std::min(c.best, ms);
        if (i == 0) c.first = ms;
        benchmark::DoNotOptimize(level.get());
    }
    c.mean /= kBuilds;
    c.cpu /= kBuilds;
    return c;
}

void report(benchmark::State& state, const char* what, double ms, double floor, double target) {
    state.counters[std::string(what) + "_ms"] = ms;
    state.counters["x_memcpy"] = ms / floor;
    std::printf("redraw %-9s %-10s %8.3f ms = %6.1f x memcpy (target < %g ms)\n",
                kGames[state.range(0)].folder, what, ms, ms / floor, target);
}

double floorMs() {
    static const double ms = memcpyMs();
    return ms;
}

const GameArt& gameOf(const benchmark::State& state) {
    return kGames[state.range(0)];
}

template <typename Measure>
auto measured(benchmark::State& state, Measure measure) {
    decltype(measure(gameOf(state))) figure{};
    for (auto _ : state) figure = measure(gameOf(state));
    state.SetLabel(gameOf(state).folder);
    return figure;
}

void BM_CountdownTick(benchmark::State& state) {
    const Tick t = measured(state, measureTick);
    report(state, "tick", t.ms, floorMs(), 0.05);
    state.counters["tick_pixels"] = t.pixels;
    std::printf("redraw %-9s tick redrew %d pixels\n", gameOf(state).folder, t.pixels);
}
void BM_TakeFrameAtFullZoom(benchmark::State& state) {
    const Take t = measured(state, measureTake);
    report(state, "take", t.ms, floorMs(), 1);
    state.counters["zoom_settle_ms"] = t.settleMs;
    std::printf("redraw %-9s zoom settles in %.3f ms (the copies at its scale)\n",
                gameOf(state).folder, t.settleMs);
}
void BM_FullRedraw(benchmark::State& state) {
    const Full f = measured(state, measureFull);
    report(state, "full", f.ms, floorMs(), 0.5);
    std::printf("redraw %-9s full frame paints the background: %s\n", gameOf(state).folder,
                f.background ? "yes" : "no (opaque backdrop)");
}
void BM_ColdBuildOfLargestScene(benchmark::State& state) {
    const Cold c = measured(state, measureCold);
    report(state, "cold", c.mean, floorMs(), 30);
    state.counters["cold_best_ms"] = c.best;
    state.counters["cold_cpu_ms"] = c.cpu;
    std::printf("redraw %-9s cold build first %.3f ms, fastest %.3f ms, CPU time %.3f ms\n",
                gameOf(state).folder, c.first, c.best, c.cpu);
}

BENCHMARK(BM_CountdownTick)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TakeFrameAtFullZoom)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRedraw)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdBuildOfLargestScene)
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_MemcpyOfOneFrame(benchmark::State& state) {
    double ms = 0;
    for (auto _ : state) ms = floorMs();
    state.counters["memcpy_ms"] = ms;
    std::printf("redraw memcpy of one 1024 x 600 frame %.3f ms\n", ms);
}
BENCHMARK(BM_MemcpyOfOneFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
