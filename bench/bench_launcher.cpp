// The pack launcher, headless on the manual clock (so the intro's own 2 s cost no wall time):
// from the launcher module's load to its category screen drawn, and from a tap on a game
// tile to that game's menu drawn.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "player/PackStage.h"
#include "runtime/audio/NullAudioBackend.h"
#include "runtime/audio/SoundMixer.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Surface.h"
#include "testing/StageHarness.h"

namespace {

using runtime::testing::StageHarness;

constexpr double kFrameMs = 1000.0 / 30;

// Runs frame by frame until the object at path exists; false after limitMs.
bool runUntil(StageHarness& harness, const std::string& path, double limitMs) {
    for (double t = 0; t <= limitMs; t += kFrameMs) {
        if (harness.find(path)) return true;
        harness.advance(kFrameMs);
    }
    return harness.find(path) != nullptr;
}

void draw(StageHarness& harness) {
    runtime::Renderer renderer;
    runtime::Surface frame;
    renderer.renderStage(harness.stage(), frame, true);
    benchmark::DoNotOptimize(frame.width());
}

// A stage with the launcher under the stand-in host; nothing of it outlives close().
struct Hosted {
    std::unique_ptr<StageHarness> harness = std::make_unique<StageHarness>();
    std::unique_ptr<player::PackStage> pack =
        std::make_unique<player::PackStage>(harness->stagePtr());

    // Draws the stage (timed), then closes (not timed).
    void drawAndClose(benchmark::State& state) {
        draw(*harness);
        state.PauseTiming();
        pack.reset();
        harness->advance(1);
        harness.reset();
        state.ResumeTiming();
    }
};

void BM_LauncherLoadToCategoryScreen(benchmark::State& state) {
    runtime::SoundMixer::useBackend(std::make_unique<runtime::NullAudioBackend>());
    for (auto _ : state) {
        state.PauseTiming();
        Hosted run;
        state.ResumeTiming();
        run.pack->start();
        if (!runUntil(*run.harness, "MainApp/MenuScene/moreGames", 3000)) {
            state.SkipWithError("the category screen did not show");
            break;
        }
        run.drawAndClose(state);
    }
    state.SetLabel("target: under 150 ms beyond the 2 s intro");
}
BENCHMARK(BM_LauncherLoadToCategoryScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GameLoadFromTap(benchmark::State& state) {
    const std::string tile = state.range(0) == 0   ? "ossenby"
                             : state.range(0) == 1 ? "tarrowind"
                                                   : "velmora";
    runtime::SoundMixer::useBackend(std::make_unique<runtime::NullAudioBackend>());
    for (auto _ : state) {
        state.PauseTiming();
        Hosted run;
        run.pack->start();
        if (!runUntil(*run.harness, "MainApp/MenuScene/" + tile, 3000)) {
            state.SkipWithError("no game tile");
            break;
        }
        // Only the point: nothing of the launcher may outlive its unload.
        const auto at = StageHarness::centreOf(*run.harness->find("MainApp/MenuScene/" + tile));
        state.ResumeTiming();
        run.harness->tap(at);
        if (!runUntil(*run.harness, "MainApp/Main/Menu", 1000)) {
            state.SkipWithError("the game did not start");
            break;
        }
        run.drawAndClose(state);
    }
    state.SetLabel(tile + ", target: under 100 ms");
}
BENCHMARK(BM_GameLoadFromTap)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
