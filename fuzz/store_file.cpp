// The local store file as the device holds it: decoded, written again, and read through
// SharedStore from a storage folder of the fuzzer's own.
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "fuzz/StoreSupport.h"
#include "runtime/storage/AtomicFile.h"
#include "runtime/storage/ClassAlias.h"
#include "runtime/storage/SharedStore.h"
#include "runtime/storage/StoreFormat.h"

namespace {

using runtime::Value;

// A typed record whose class takes any map, so that aliased records are rebuilt and written.
class Record : public runtime::Object {
  public:
    explicit Record(Value fields) : fields(std::move(fields)) {}
    std::string className() const override { return "FuzzRecord"; }
    Value fields;
};

// The file's bytes as the store writes them, or nullopt when the store refuses to write them.
std::optional<std::string> encoded(const runtime::StoreContents& contents) {
    try {
        return runtime::encodeStore(contents);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void roundTrip(const std::string& file) {
    std::string error;
    const auto contents = runtime::decodeStore(file, error);
    if (!contents) return;
    const auto once = encoded(*contents);
    if (!once) return;
    const auto again = runtime::decodeStore(*once, error);
    fuzz::check(again.has_value(), "a store file just written does not read back: " + error);
    fuzz::check(encoded(*again) == once, "a store file changes when read and written again");
}

void throughSharedStore(const std::string& file) {
    const std::filesystem::path stored = runtime::SharedStore::fileFor("fuzz", std::nullopt);
    fuzz::placeStoreFile(stored, file);
    const auto store = runtime::SharedStore::getLocal("fuzz");
    fuzz::check(store != nullptr, "no store for a plain name");
    Value data = store->data();
    fuzz::check(data.isMap(), "a store's bag is not a map");
    data.set("fuzzed", true);
    if (store->flush() == runtime::FlushStatus::Flushed) {
        std::string written;
        fuzz::check(runtime::readWholeFile(stored, written) == runtime::ReadStatus::Read,
                    "a flushed store file cannot be read");
        runtime::SharedStore::resetForTests();
        const auto reread = runtime::SharedStore::getLocal("fuzz");
        fuzz::check(reread->data().get("fuzzed").toBool(),
                    "a flushed store reads back without its data");
    }
    fuzz::forgetStores();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    fuzz::useScratchStorage();
    runtime::registerClassAlias<Record>(
        "FuzzRecord", [](const Record& r) { return r.fields; },
        [](const Value& v) { return v.isMap() ? std::make_shared<Record>(v) : nullptr; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = fuzz::storeFileOf(fuzz::text(data, size));
    roundTrip(file);
    throughSharedStore(file);
    return 0;
}
