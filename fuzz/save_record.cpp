// A game's saved progress: the first byte picks the game, the rest is its store file (or the
// record's properties as JSON). The record is read the way a game starts, saved again and
// read back after a restart.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Constants.h"
#include "engine/core/EngineState.h"
#include "engine/save/GameInfo.h"
#include "engine/save/SaveData.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/StoreSupport.h"
#include "runtime/core/Json.h"
#include "runtime/storage/SharedStore.h"
#include "runtime/storage/StoreFormat.h"
#include "testing/engine/Games.h"

namespace {

using engine::GameInfo;
using engine::SaveData;

// An empty path setting becomes nullopt, so SharedStore::fileFor is told that there is no path
// rather than given an empty one. The view does not own its characters.
std::optional<std::string_view> storePath() {
    const std::string_view path = engine::Constants::settings().storePath;
    if (path.empty()) return std::nullopt;
    return path;
}

// A record read from outside must survive being written and read again unchanged.
void checkRecord(const GameInfo& info) {
    (void)info.getTotalScore();
    (void)info.isCompleted();
    // The first written form is the baseline, not the input, so whatever fromValue drops or
    // normalises on the first read does not count as a change.
    const runtime::Value written = info.toValue();
    const auto reread = GameInfo::fromValue(written);
    // Must pass before the next line dereferences reread.
    fuzz::check(reread.has_value(), "a record written by the game is refused on reading");
    fuzz::check(reread->toValue().deepEquals(written), "a record changes when written and read");
}

// Takes the input in one of two ways. A store file that decodes is searched for a GameInfo under
// SaveData::kKey; only when decoding fails is the raw body read as JSON fields. A file that
// decodes without such a record ends here, and input that neither reader accepts is no failure.
void inMemory(const std::string& file, std::string_view body) {
    std::string error;
    if (const auto contents = runtime::decodeStore(file, error)) {
        if (const auto info = contents->data.get(SaveData::kKey).as<GameInfo>()) checkRecord(*info);
    } else if (const auto fields = runtime::parseJson(body)) {
        if (const auto info = GameInfo::fromValue(*fields)) checkRecord(*info);
    }
}

// Needs SaveData::gameName and the engine settings in place, as both decide where the file goes. A
// load that yields nothing, or a save that is refused, skips the comparison.
void onDevice(const std::string& file) {
    fuzz::placeStoreFile(runtime::SharedStore::fileFor(SaveData::gameName, storePath()), file);
    const auto loaded = SaveData::loadData();
    if (loaded && SaveData::saveData(*loaded)) {
        // Stands for the restart: without it the second load could be answered from a store still
        // in memory, not from the saved file.
        runtime::SharedStore::resetForTests();
        const auto again = SaveData::loadData();
        fuzz::check(again != nullptr, "saved progress is not found after a restart");
        fuzz::check(again->toValue().deepEquals(loaded->toValue()),
                    "saved progress changes across a restart");
    }
    // Runs on both paths, because the next input is handled in the same process.
    fuzz::forgetStores();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    fuzz::useScratchStorage();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The game is picked from data[0], so at least one byte is needed.
    if (size == 0) return 0;
    constexpr std::size_t kCount = std::size(engine::testing::kGames);
    // The remainder keeps the index inside kGames: with three games, byte 7 would pick index 1.
    // This comes first because gameName and the store path are read from the settings it puts in
    // place.
    engine::resetEngineState(engine::testing::variantOf(engine::testing::kGames[data[0] % kCount]));
    SaveData::gameName = std::string(engine::Constants::settings().gameName);
    // Comes before any decoding, since inMemory expects a typed GameInfo and not a plain map.
    SaveData::registerAlias();
    const std::string_view body = fuzz::text(data + 1, size - 1);
    const std::string file = fuzz::storeFileOf(body);
    inMemory(file, body);
    onDevice(file);
    return 0;
}
