// The synced store's post of a 200-key bag end to end (target: under 5 ms): one key changed, the
// flush's write on the device and its POST to qvserver on loopback (SQLite), the server storing
// the bag, its reply merged into the bag on the loop (a merge that changes nothing writes
// nothing), as every flush of the host's store goes. /memory:0 keeps the device's store and the
// database in the temporary folder, where each write's syncs cost what the disk decides; /memory:1
// keeps them in /dev/shm, where a sync costs nothing, which leaves the part that is ours.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "runtime/storage/SharedStore.h"
#include "runtime/storage/StorageRoots.h"
#include "runtime/time/Loop.h"
#include "server/storage/SqlStorage.h"
#include "services/DeviceSharedObject.h"
#include "services/ServiceAddresses.h"
#include "testing/TempDir.h"
#include "tests/server/support/RunningServer.h"

namespace {

using services::DeviceSharedObject;

constexpr int kKeys = 200;

// Runs the loop until the store has merged `count` replies; false when it went offline.
bool waitForReplies(std::size_t& replies, std::size_t count, const bool& offline) {
    auto& loop = runtime::Loop::current();
    while (replies < count && !offline) loop.advance(0);
    return !offline;
}

void BM_StorePost200Keys(benchmark::State& state) {
    const bool inMemory = state.range(0) == 1;
    if (inMemory && !std::filesystem::is_directory("/dev/shm")) {
        state.SkipWithError("no /dev/shm");
        return;
    }
    const auto folder = inMemory ? qvtest::makeTempDir("qv-bench-store-sync", "/dev/shm")
                                 : qvtest::makeTempDir("qv-bench-store-sync");
    runtime::setStorageRoot(folder / "device");
    runtime::Loop::current().useManualClock();
    {
        const auto storage = server::openStorage("sqlite:" + (folder / "server.db").string(), 4);
        server::ServerOptions options;
        options.threads = 4;
        options.ratePerSecond = 0;
        qvtest::RunningServer server(*storage, options);
        if (!services::setServicesBaseUrl("http://127.0.0.1:" + std::to_string(server.port()) +
                                          "/")) {
            state.SkipWithError("base address refused");
            return;
        }

        DeviceSharedObject::prefetch("0123456789abcdef0123456789abcdef", "com.bench.app", "bench");
        const auto store = DeviceSharedObject::instance;
        std::size_t replies = 0;
        bool offline = false;
        store->addEventListener(DeviceSharedObject::EVENT_SYNCED,
                                [&](runtime::Event&) { ++replies; });
        store->addEventListener(DeviceSharedObject::EVENT_OFFLINE,
                                [&](runtime::Event&) { offline = true; });
        if (!waitForReplies(replies, 1, offline)) {
            state.SkipWithError("the store's fetch failed");
            return;
        }
        auto bag = store->data();
        for (int i = 0; i < kKeys; ++i)
            bag.set("key" + std::to_string(i), "value of key " + std::to_string(i));

        int round = 0;
        for (auto _ : state) {
            const std::size_t before = replies;
            bag.set("key0", "round " + std::to_string(++round));  // a flush after a change
            (void)store->flush();
            if (!waitForReplies(replies, before + 1, offline)) {
                state.SkipWithError("a post failed");
                break;
            }
        }
        state.counters["keys"] = kKeys;
        DeviceSharedObject::resetForTests();
        runtime::SharedStore::resetForTests();
        services::resetServicesBaseUrl();
    }
    runtime::setStorageRoot({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StorePost200Keys)
    ->ArgName("memory")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
