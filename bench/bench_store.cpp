// Flush of a local store holding about 10 KB of data (target: under 2 ms). The wall time
// includes two syncs to the device (file and folder), which the disk decides.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/storage/SharedStore.h"
#include "runtime/storage/StorageRoots.h"
#include "runtime/storage/StoreFormat.h"

namespace {

// A bag shaped like a progress save: a list of scene entries with small arrays.
runtime::Value progressLikeBag() {
    runtime::Value scenes = runtime::Value::list();
    for (int i = 0; i < 40; ++i) {
        runtime::Value scene = runtime::Value::map();
        scene.set("isEnable", i % 2 == 0);
        scene.set("isMsg", false);
        scene.set("hoType", runtime::Value(runtime::ValueList{1, 0, 1, 0}));
        scene.set("score", runtime::Value(runtime::ValueList{12345, 678, 91011, -5}));
        scene.set("title", std::string(142, 'a' + i % 26));
        scenes.push(scene);
    }
    return scenes;
}

void BM_FlushStore10KB(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "qv-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    runtime::setStorageRoot(folder);
    auto store = runtime::SharedStore::getLocal("Velmora");
    store->data().set("saveData", progressLikeBag());
    if (store->flush() != runtime::FlushStatus::Flushed) {
        state.SkipWithError("flush failed");
        return;
    }
    const auto bytes = std::filesystem::file_size(store->file());
    for (auto _ : state) {
        if (store->flush() != runtime::FlushStatus::Flushed) state.SkipWithError("flush failed");
    }
    state.counters["store_bytes"] = static_cast<double>(bytes);
    runtime::SharedStore::resetForTests();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FlushStore10KB)->Unit(benchmark::kMillisecond);

// The part of a flush that is ours rather than the disk's: encoding the bag.
void BM_EncodeStore10KB(benchmark::State& state) {
    runtime::Value bag = runtime::Value::map();
    bag.set("saveData", progressLikeBag());
    for (auto _ : state) {
        auto bytes = runtime::encodeStore({"Velmora", std::nullopt, bag});
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_EncodeStore10KB)->Unit(benchmark::kMillisecond);

}  // namespace
