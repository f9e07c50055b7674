// 10,000 running tweens stepped per frame (target: under 2 ms a frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/time/Loop.h"
#include "runtime/time/Tween.h"

namespace {

// Exposes three numbers to the tween engine by name. An unknown name returns false and changes
// nothing, in the getter as in the setter.
struct Target : runtime::Tweenable {
    double x = 0, y = 0, alpha = 1;
    bool tweenGet(std::string_view p, double& out) const override {
        if (p == "x")
            out = x;
        else if (p == "y")
            out = y;
        else if (p == "alpha")
            out = alpha;
        else
            return false;
        return true;
    }
    bool tweenSet(std::string_view p, double v) override {
        if (p == "x")
            x = v;
        else if (p == "y")
            y = v;
        else if (p == "alpha")
            alpha = v;
        else
            return false;
        return true;
    }
};

void BM_TenThousandTweensPerFrame(benchmark::State& state) {
    auto& loop = runtime::Loop::current();
    loop.useManualClock();
    loop.reset();
    const int count = static_cast<int>(state.range(0));
    std::vector<std::shared_ptr<Target>> targets;
    // One tween of three properties per target, so 10,000 tweens move 30,000 values. The end of x
    // differs by target: 500 for the first, 501 for the second.
    for (int i = 0; i < count; ++i) {
        targets.push_back(std::make_shared<Target>());
        // Long enough that none ends while measured.
        runtime::Tween::to(targets.back(), 1e6,
                           {.props = {{"x", 500.0 + i}, {"y", 300}, {"alpha", 0}},
                            .ease = runtime::Ease::QuintInOut});
    }
    // Frame length in milliseconds; a rate of 50 would give 20.
    const double frameMs = 1000.0 / loop.frameRate();
    double now = 0;
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Time must advance on every pass, or the update would be asked for the same moment again.
        now += frameMs;
        runtime::Tween::update(now);
        benchmark::DoNotOptimize(targets.front()->x);
    }
    // Measured separately from the library's timing to report a plain average per frame; creating
    // the tweens lies before the start point and is not counted.
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - began;
    state.counters["ms_per_frame"] = spent.count() / static_cast<double>(state.iterations());
    state.counters["tweens"] = count;
    loop.reset();
}
BENCHMARK(BM_TenThousandTweensPerFrame)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
