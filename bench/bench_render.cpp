// Frame time of a full scene on the software renderer: a 1024 x 600 backdrop, 40 item
// pictures (some rotated and scaled) and a panel of 9 texts, plain and under a blur of the
// whole scene; and the same bitmaps drawn by a bare SDL2 software renderer for comparison.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "BenchScene.h"

namespace {

using namespace benchscene;

void BM_PlainFrame(benchmark::State& state) {
    Scene scene;
    Renderer r;
    Surface target;
    for (auto _ : state) r.renderStage(*scene.stage, target, true);
}
BENCHMARK(BM_PlainFrame)->Unit(benchmark::kMillisecond);

void BM_BlurredFrame(benchmark::State& state) {
    Scene scene;
    scene.root->setFilters({BlurFilter{8, 8, 1}});
    Renderer r;
    Surface target;
    for (auto _ : state) r.renderStage(*scene.stage, target, true);
}
BENCHMARK(BM_BlurredFrame)->Unit(benchmark::kMillisecond);

// Glows as the games tween them on found or hinted items: five items, a new strength each frame.
void BM_GlowFrame(benchmark::State& state) {
    Scene scene;
    std::vector<std::shared_ptr<DisplayObject>> glowing;
    for (int i = 0; i < kItems; i += 8) glowing.push_back(scene.root->getChildAt(1 + i));
    Renderer r;
    Surface target;
    int frame = 0;
    for (auto _ : state) {
        const double strength = 1 + (frame++ % 30) / 10.0;
        for (const auto& o : glowing)
            o->setFilters({GlowFilter{0xFFFF66, 1, 12, 12, strength, 1, false, false}});
        r.renderStage(*scene.stage, target);
    }
}
BENCHMARK(BM_GlowFrame)->Unit(benchmark::kMillisecond);

void BM_BareSdlFrame(benchmark::State& state) {
    Scene scene;
    BareSdl bare(scene);
    for (auto _ : state) bare.frame(scene);
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond);

// The figures side by side, with the targets.
void BM_Summary(benchmark::State& state) {
    Scene scene;
    Renderer r;
    BareSdl bare(scene);
    double plain = 0, blurred = 0, sdl = 0;
    for (auto _ : state) {
        plain = msPerFrame(r, scene, 30);
        sdl = bare.msPerFrame(scene, 30);
        scene.root->setFilters({BlurFilter{8, 8, 1}});
        blurred = msPerFrame(r, scene, 30);
        scene.root->setFilters({});
    }
    state.counters["plain_ms"] = plain;
    state.counters["blurred_ms"] = blurred;
    state.counters["bare_sdl_ms"] = sdl;
    state.counters["plain_vs_bare"] = plain / sdl;
    std::printf(
        "render: plain %.2f ms/frame (target < 4), blurred %.2f ms/frame (target < 12), bare SDL2 "
        "%.2f ms/frame, plain / bare = %.2f (target < 1.5)\n",
        plain, blurred, sdl, plain / sdl);
}
BENCHMARK(BM_Summary)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
