// Load and unload of a module: open, init, completion, unload and stop, code closed.
#include <benchmark/benchmark.h>

#include "runtime/module/Loader.h"
#include "runtime/time/Loop.h"

namespace {

void BM_ModuleLoadUnload(benchmark::State& state) {
    auto& loop = runtime::Loop::current();
    loop.useManualClock();
    // Lives outside the loop because each loader's listener holds it by reference and the total is
    // checked at the end.
    int completes = 0;
    for (auto _ : state) {
        auto loader = std::make_shared<runtime::Loader>();
        loader->contentLoaderInfo()->addEventListener("complete",
                                                      [&](runtime::Event&) { ++completes; });
        loader->load("qvTestStatics.so", {runtime::ClassSpaceMode::New});
        // Advancing by zero runs the loop while the manual clock stands still, so no waiting
        // enters the figure.
        loop.advance(0);
        loader->unloadAndStop();
        loop.advance(0);
    }
    // Exactly one completion per iteration: 99 events in 100 iterations, or 101, turn the result
    // into an error.
    if (completes != static_cast<int>(state.iterations())) state.SkipWithError("load failed");
    state.SetLabel("target: under 5 ms per load and unload");
}
BENCHMARK(BM_ModuleLoadUnload)->Unit(benchmark::kMillisecond);

}  // namespace
