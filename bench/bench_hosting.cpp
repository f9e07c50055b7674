// The hosted pack: from process start to the launcher's category screen drawn (the host's
// fixed waits, its 1000 ms start-up, the 3000 ms splash and the launcher's intro, cost nothing
// on the headless manual clock, so the process's processor time is the work alone), and the
// peak memory after playing each game once and returning to the category screen.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/AppController.h"
#include "host/HostApp.h"
#include "host/settings/ALSettings.h"
#include "runtime/app/Trace.h"
#include "runtime/core/Log.h"
#include "runtime/time/Loop.h"
#include "testing/StageHarness.h"

extern char** environ;

namespace {

std::filesystem::path binFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

void StartToCategoryScreen(benchmark::State& state) {
    const auto exe = (binFolder() / "qvhost").string();
    const auto picture = (std::filesystem::temp_directory_path() / "bench_hosting.png").string();
    // 400 frames on the manual clock: past the splash and the intro; the last one is drawn.
    std::vector<std::string> args = {exe, "--headless", "--frames", "400", "--snapshot", picture};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    double cpuMs = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("qvhost could not be started");
            break;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        posix_spawn_file_actions_destroy(&actions);
        cpuMs += (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("qvhost failed");
            break;
        }
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(StartToCategoryScreen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void tap(runtime::testing::StageHarness& h, const std::string& path) {
    if (const auto object = h.find("gameLoader/" + path))
        h.tap(runtime::testing::StageHarness::centreOf(*object));
}

void PeakMemoryAfterEachGame(benchmark::State& state) {
    std::ifstream in(binFolder() / "qvhost-app.xml");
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
        host::ALSettings::clear();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    runtime::setTraceSink(quietTrace);
}
BENCHMARK(PeakMemoryAfterEachGame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
