// The hosted pack: from process start to the launcher's category screen drawn (the host's
// fixed waits, its 1000 ms start-up, the 3000 ms splash and the launcher's intro, cost nothing
// on the headless manual clock, so the process's processor time is the work alone), and the
// peak memory after playing each game once and returning to the category screen.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "HostProcess.h"
#include "host/AppController.h"
#include "host/HostApp.h"
#include "hostbase/settings/ALSettings.h"
#include "runtime/app/Trace.h"
#include "runtime/core/Log.h"
#include "runtime/time/Loop.h"
#include "testing/StageHarness.h"

namespace {

void StartToCategoryScreen(benchmark::State& state) {
    const auto picture = (std::filesystem::temp_directory_path() / "bench_hosting.png").string();
    // 400 frames on the manual clock: past the splash and the intro; the last one is drawn.
    double cpuMs = 0;
    for (auto _ : state) {
        const auto ms = bench::runHost({"--headless", "--frames", "400", "--snapshot", picture});
        if (!ms) {
            state.SkipWithError("qvhost failed");
            break;
        }
        cpuMs += *ms;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(StartToCategoryScreen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void tap(runtime::testing::StageHarness& h, const std::string& path) {
    if (const auto object = h.find("gameLoader/" + path))
        h.tap(runtime::testing::StageHarness::centreOf(*object));
}

void PeakMemoryAfterEachGame(benchmark::State& state) {
    std::ifstream in(bench::binFolder() / "qvhost-app.xml");
    const std::string descriptor{std::istreambuf_iterator<char>(in), {}};
    const auto quietTrace = runtime::setTraceSink([](std::string_view) {});
    runtime::LogCapture quietLog;
    for (auto _ : state) {
        runtime::testing::StageHarness h;
        auto wrapper = host::startHost(h.stage(), descriptor);
        h.advance(1000 + 3000 + 2200);
        for (const char* game : {"velmora", "tarrowind", "ossenby"}) {
            tap(h, std::string("MainApp/MenuScene/") + game);
            h.advance(2000);
            tap(h, "MainApp/Main/Menu/4");
            h.advance(100);
        }
        benchmark::DoNotOptimize(h.find("gameLoader/MainApp/MenuScene/velmora"));
        h.stage().removeChild(wrapper);
        wrapper.reset();
        host::QVGameWrapper::resetForTests();
        hostbase::ALSettings::clear();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    runtime::setTraceSink(quietTrace);
}
BENCHMARK(PeakMemoryAfterEachGame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
