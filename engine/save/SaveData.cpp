#include "engine/save/SaveData.h"

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/Constants.h"
#include "runtime/core/Log.h"
#include "runtime/storage/AtomicFile.h"
#include "runtime/storage/ClassAlias.h"
#include "runtime/storage/SharedStore.h"

namespace engine {

namespace {

constexpr std::string_view kTag = "SaveData";

std::shared_ptr<runtime::SharedStore> openStore() {
    const std::string_view path = Constants::settings().storePath;
    std::optional<std::string_view> storePath;
    if (!path.empty()) storePath = path;
    return runtime::SharedStore::getLocal(SaveData::gameName, storePath);
}

// A copy of the store's file beside it, so a record that cannot be read is not lost when the
// next save replaces the file. A file already copied (found byte for byte among the copies)
// is not copied again, so each start with the same file adds nothing.
void keepFileAside(const runtime::SharedStore& store) {
    std::string file;
    if (runtime::readWholeFile(store.file(), file) != runtime::ReadStatus::Read) return;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = store.file();
        aside += ".rejected-" + std::to_string(n);
        std::string kept;
        switch (runtime::readWholeFile(aside, kept)) {
            case runtime::ReadStatus::Read:
                if (kept == file) return;  // kept at an earlier start
                continue;
            case runtime::ReadStatus::Failed:
                continue;
            case runtime::ReadStatus::Missing:
                break;
        }
        if (runtime::writeFileAtomically(aside, file))
            runtime::logWarning(kTag, "kept the unreadable record as " + aside.string());
        else
            runtime::logError(kTag, "could not keep the unreadable record as " + aside.string());
        return;
    }
}

}  // namespace

std::string SaveData::gameName;

void SaveData::registerAlias() {
    runtime::registerClassAlias<GameInfo>(
        GameInfo::kAlias,
        // The runtime makes the copy: a store may keep the record after this module is gone.
        [](const GameInfo& info) { return info.toValue().clone(); },
        [](const runtime::Value& v) -> std::shared_ptr<GameInfo> {
            auto info = GameInfo::fromValue(v);
            return info ? std::make_shared<GameInfo>(std::move(*info)) : nullptr;
        });
}

bool SaveData::saveData(const GameInfo& gameInfo) {
    registerAlias();
    const auto store = openStore();
    if (!store) return false;
    store->data().set(kKey, std::make_shared<GameInfo>(gameInfo));
    if (store->flush() != runtime::FlushStatus::Flushed) {
        runtime::logWarning(kTag, "could not write the progress of " + gameName);
        return false;
    }
    return true;
}

std::shared_ptr<GameInfo> SaveData::loadData() {
    registerAlias();
    const auto store = openStore();
    if (!store) return nullptr;
    const runtime::Value stored = store->data().get(kKey);
    if (stored.isNullish()) return nullptr;
    if (auto info = stored.as<GameInfo>()) return std::make_shared<GameInfo>(*info);
    const auto object = stored.asObject();
    runtime::logError(kTag, "the stored progress of " + gameName +
                                " is not a record of this game (" +
                                (object ? object->className() : stored.toString()) + ")");
    keepFileAside(*store);
    // Later loads of this run give none without another copy; the next save replaces the file.
    store->data().erase(kKey);
    return nullptr;
}

bool SaveData::destroySO() {
    const auto store = openStore();
    if (!store) return false;
    return store->clear();
}

}  // namespace engine
