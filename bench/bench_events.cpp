// Dispatch of a bubbling event from the leaf of a 20-deep display tree, with a capture and a
// bubble listener on every level.
#include <benchmark/benchmark.h>

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/time/Loop.h"

namespace {

void BM_DispatchThrough20Levels(benchmark::State& state) {
    runtime::Loop::current().reset();
    auto stage = runtime::Stage::create(1024, 600);
    std::shared_ptr<runtime::DisplayObjectContainer> at = stage;
    int calls = 0;
    for (int depth = 0; depth < 20; ++depth) {
        auto next = at->addChild(std::make_shared<runtime::Sprite>());
        next->addEventListener(
            runtime::MouseEvent::CLICK, [&](runtime::Event&) { ++calls; }, true);
        next->addEventListener(runtime::MouseEvent::CLICK, [&](runtime::Event&) { ++calls; });
        at = next;
    }
    for (auto _ : state) {
        runtime::MouseEvent e(runtime::MouseEvent::CLICK);
        at->dispatchEvent(e);
        benchmark::DoNotOptimize(calls);
    }
    state.counters["listeners/dispatch"] = double(calls) / double(state.iterations());
    state.SetLabel("one click dispatch through 20 levels");
}
BENCHMARK(BM_DispatchThrough20Levels)->Unit(benchmark::kMicrosecond);

}  // namespace
