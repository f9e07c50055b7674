// Time from process start to the end of the host's delayed start-up, without its fixed
// 1000 ms (the headless host runs on the manual clock, so the wait costs nothing).
//
// HostProcess runs the qvhost executable with the shipped descriptor to the end of the
// delayed start-up and exits; HostInProcess is the start-up alone inside this process.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "HostProcess.h"
#include "engagement/OverlayManager.h"
#include "host/HostApp.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/GameConfig.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/app/Trace.h"
#include "runtime/storage/SharedStore.h"
#include "runtime/time/Loop.h"

namespace {

void HostProcess(benchmark::State& state) {
    // 60 frames at 60 per second: the manual clock reaches the delayed start-up at 1000 ms.
    double cpuMs = 0;
    for (auto _ : state) {
        const auto ms = bench::runHost({"--headless", "--frames", "60"});
        if (!ms) {
            state.SkipWithError("qvhost failed");
            break;
        }
        cpuMs += *ms;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(HostProcess)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

void HostInProcess(benchmark::State& state) {
    std::ifstream in(bench::binFolder() / "qvhost-app.xml");
    const std::string descriptor{std::istreambuf_iterator<char>(in), {}};
    runtime::TraceSink previous = runtime::setTraceSink([](std::string_view) {});
    auto& loop = runtime::Loop::current();
    for (auto _ : state) {
        state.PauseTiming();
        host::QVGameWrapper::resetForTests();
        hostbase::ALSettings::clear();
        hostbase::GameConfig::clear();
        engagement::OverlayManager::resetForTests();
        runtime::SharedStore::resetForTests();
        runtime::NativeApplication::instance()->reset();
        loop.reset();
        loop.useManualClock();
        const auto stage = runtime::Stage::create(host::kDesignWidth, host::kDesignHeight);
        state.ResumeTiming();
        const auto wrapper = host::startHost(*stage, descriptor);
        loop.advance(host::QVGameWrapper::kDelayedStartupMs);
        benchmark::DoNotOptimize(wrapper->fullyInitialized());
        state.PauseTiming();
        stage->removeChild(wrapper);
        state.ResumeTiming();
    }
    runtime::setTraceSink(previous);
}
BENCHMARK(HostInProcess)->Unit(benchmark::kMillisecond);

}  // namespace
