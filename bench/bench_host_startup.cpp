// Time from process start to the end of the host's delayed start-up, without its fixed
// 1000 ms (the headless host runs on the manual clock, so the wait costs nothing).
//
// HostProcess runs the qvhost executable with the shipped descriptor to the end of the
// delayed start-up and exits; HostInProcess is the start-up alone inside this process.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engagement/OverlayManager.h"
#include "host/HostApp.h"
#include "host/settings/ALSettings.h"
#include "host/settings/GameConfig.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/app/Trace.h"
#include "runtime/storage/SharedStore.h"
#include "runtime/time/Loop.h"

extern char** environ;

namespace {

std::filesystem::path binFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

void HostProcess(benchmark::State& state) {
    const auto exe = (binFolder() / "qvhost").string();
    // 60 frames at 60 per second: the manual clock reaches the delayed start-up at 1000 ms.
    std::vector<std::string> args = {exe, "--headless", "--frames", "60"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    double cpuMs = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("qvhost could not be started");
            break;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        cpuMs += (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
        posix_spawn_file_actions_destroy(&actions);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("qvhost failed");
            break;
        }
    }
    // The process's own processor time: on a loaded machine the wall time also holds waiting.
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(HostProcess)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

void HostInProcess(benchmark::State& state) {
    std::ifstream in(binFolder() / "qvhost-app.xml");
    const std::string descriptor{std::istreambuf_iterator<char>(in), {}};
    runtime::TraceSink previous = runtime::setTraceSink([](std::string_view) {});
    auto& loop = runtime::Loop::current();
    for (auto _ : state) {
        state.PauseTiming();
        host::QVGameWrapper::resetForTests();
        host::ALSettings::clear();
        host::GameConfig::clear();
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
