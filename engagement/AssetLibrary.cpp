/*
 * Loads asset packs one at a time and keeps their assets in one registry for the process.
 * loadAssetPack queues a request and, when idle, calls start(), which schedules the read on a
 * later loop turn. registerPack then parses the text and fills the registry, and finish() runs the
 * callback before it starts the next request or marks the library idle. getInstance builds its
 * result from the stored asset, and getPicture and getText narrow that result to one kind.
 */
#include "engagement/AssetLibrary.h"

#include <deque>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "hostbase/FileStorage.h"
#include "runtime/app/Trace.h"
#include "runtime/art/PngData.h"
#include "runtime/core/Json.h"
#include "runtime/core/Log.h"
#include "runtime/core/Owner.h"
#include "runtime/display/Bitmap.h"
#include "runtime/storage/AppStorage.h"
#include "runtime/storage/AtomicFile.h"
#include "runtime/storage/SafePath.h"
#include "runtime/text/FontTable.h"
#include "runtime/time/Loop.h"

namespace engagement {

namespace fs = std::filesystem;

namespace {
constexpr const char* kTag = "AssetLibrary";
constexpr std::string_view kFontDef = "fontdef";
constexpr std::string_view kStoragePrefix = "file://";

// One of the three must be set before an asset is stored: getInstance tests picture, then bytes,
// and otherwise dereferences font unchecked. registerPack keeps this by skipping an entry whose
// file could not be read.
struct Asset {
    std::shared_ptr<runtime::BitmapData> picture;  // a picture when set
    std::optional<std::string> bytes;              // a data file when set
    std::optional<FontAsset> font;
};

struct AssetQue {
    std::string filePath;
    std::function<void()> successFunction;
    std::function<void()> failFunction;
};

struct Registry {
    std::map<std::string, std::shared_ptr<const Asset>, std::less<>> classes;
    std::vector<std::string> assetNames;
    std::deque<AssetQue> queue;
    // True from the first request until finish() finds the queue empty, and so also while a
    // callback runs; a pack asked for there is only queued.
    bool loadingNow = false;
    std::function<void()> success;
    std::function<void()> failure;
    // Handle of the scheduled read, 0 when none is waiting.
    runtime::Loop::Handle pending = 0;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Where the pack asked for lies: its storage copy when there is one, else the packaged file.
std::optional<fs::path> resolvePack(const std::string& filePath) {
    const std::string resolved = hostbase::FileStorage::getFilePath(filePath);
    if (std::string_view(resolved).starts_with(kStoragePrefix))
        return fs::path(resolved.substr(kStoragePrefix.size()));
    return runtime::PackageFiles::pathOf(resolved, kTag);
}

// A file named by a pack, inside the pack's folder; nullopt (logged) when the name leaves it.
std::optional<fs::path> packFile(const fs::path& folder, const std::string& file,
                                 const std::string& packName) {
    auto path = runtime::confinePath(folder, file, kTag);
    if (!path) runtime::logError(kTag, packName + ": refusing the file name \"" + file + "\"");
    return path;
}

std::optional<std::string> readPackFile(const fs::path& folder, const std::string& file,
                                        const std::string& packName) {
    const auto path = packFile(folder, file, packName);
    if (!path) return std::nullopt;
    std::string bytes, error;
    if (runtime::readWholeFile(*path, bytes, &error) != runtime::ReadStatus::Read) {
        runtime::logError(kTag, packName + ": cannot read " + file +
                                    (error.empty() ? std::string() : ": " + error));
        return std::nullopt;
    }
    return bytes;
}

// A missing key and a value that is not a string both give "", so a numeric name is treated like
// an empty one.
std::string textOf(const nlohmann::json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void start();
void finish(bool loaded);
bool registerPack(const std::string& text, const fs::path& folder, const std::string& packName);

}  // namespace

void AssetLibrary::loadAssetPack(const std::string& filePath, std::function<void()> reSuccess,
                                 std::function<void()> reFail) {
    auto& r = registry();
    r.queue.push_back({filePath, std::move(reSuccess), std::move(reFail)});
    if (r.loadingNow) return;
    r.loadingNow = true;
    start();
}

namespace {

// Needs a queue that is not empty: loadAssetPack has just pushed an entry, and finish() tests
// before calling. The entry is moved out first because pop_front destroys the element.
void start() {
    auto& r = registry();
    AssetQue entry = std::move(r.queue.front());
    r.queue.pop_front();
    r.success = std::move(entry.successFunction);
    r.failure = std::move(entry.failFunction);
    const std::string filePath = entry.filePath;
    // The pack is read on a later turn, as a module load completes. The queue is the host's:
    // unloading a module that happened to ask for a pack must not stall it.
    const runtime::OwnerScope host(runtime::kHostOwner);
    r.pending = runtime::Loop::current().callLater(0, [filePath] {
        // Cleared before anything else, since finish() below may start the next load and store a
        // new handle, which a later reset to 0 would lose.
        registry().pending = 0;
        const auto path = resolvePack(filePath);
        std::string text, error;
        if (!path || runtime::readWholeFile(*path, text, &error) != runtime::ReadStatus::Read) {
            runtime::logError(kTag, "cannot load the asset pack " + filePath +
                                        (error.empty() ? std::string() : ": " + error));
            finish(false);
            return;
        }
        // Registration is complete before finish() runs, so the success callback can already fetch
        // the pack's assets.
        finish(registerPack(text, path->parent_path(), filePath));
    });
}

void finish(bool loaded) {
    auto& r = registry();
    // The callback is moved to a local so that it survives changes to the registry during the
    // call. Both stored functions are then emptied, which also frees whatever the unused one had
    // captured.
    const auto callback = loaded ? std::move(r.success) : std::move(r.failure);
    r.success = nullptr;
    r.failure = nullptr;
    if (callback) callback();
    // The queue step follows the callback, which may have asked for more packs.
    auto& after = registry();
    if (after.queue.empty())
        after.loadingNow = false;
    else
        start();
}

bool registerPack(const std::string& text, const fs::path& folder, const std::string& packName) {
    std::string error;
    const auto document = runtime::parseJsonDocument(text, &error);
    if (!document || !document->is_object()) {
        runtime::logError(kTag, packName + " is malformed: " +
                                    (error.empty() ? std::string("not a JSON object") : error));
        return false;
    }
    const auto list = document->find("assets");
    if (list == document->end() || !list->is_array()) {
        runtime::trace(packName + " is no valid asset pack");
        // Counts as loaded, so the success callback runs although nothing was registered; only
        // text that is not a JSON object makes the load fail here.
        return true;
    }
    auto& r = registry();
    std::vector<std::string> fontNames;
    // Drops the dot, turning ".pack" into "pack", for the font names built below.
    const std::string extension = std::string(AssetLibrary::PACK_EXTENSION).substr(1);
    for (const auto& entry : *list) {
        // An object with no "name" key takes the null default and is skipped silently too, whereas
        // an empty name or one that is not a string goes on to be logged.
        if (entry.is_null() ||
            (entry.is_object() && entry.value("name", nlohmann::json()).is_null()))
            continue;
        const std::string name = entry.is_object() ? textOf(entry, "name") : std::string();
        if (name.empty()) {
            runtime::logError(kTag, packName + ": an asset without a name is left out");
            continue;
        }
        const std::string kind = textOf(entry, "kind");
        auto asset = std::make_shared<Asset>();
        if (kind == "data") {
            asset->bytes = readPackFile(folder, textOf(entry, "file"), packName);
            // Tests the optional and not the text, so an empty data file that was read is still
            // registered.
            if (!asset->bytes) continue;
        } else if (kind == "picture") {
            const auto file = packFile(folder, textOf(entry, "file"), packName);
            asset->picture = file ? runtime::loadPngData(*file) : nullptr;
            if (!asset->picture) {
                runtime::logError(kTag, packName + ": " + name + " is no readable PNG picture");
                continue;
            }
        } else if (kind == "font") {
            // The two fields are not checked here; empty ones are noticed only when a "fontdef"
            // entry refers to this font in the loop at the end.
            asset->font = FontAsset{textOf(entry, "font"), textOf(entry, "family")};
        } else {
            runtime::logError(kTag,
                              packName + ": " + name + " has an unknown kind \"" + kind + "\"");
            continue;
        }
        runtime::trace("Registering " + name);
        // A name ending in "fontdef" asks for a font to be registered: "Titlefontdef" becomes
        // "Titlepack", the name under which the font asset is looked up afterwards.
        if (name.size() >= kFontDef.size() && name.ends_with(kFontDef)) {
            std::string fontName = name;
            fontName.replace(fontName.find(kFontDef), kFontDef.size(), extension);
            fontNames.push_back(std::move(fontName));
        }
        // A repeated name is listed again here, while the map keeps only the latest asset under
        // it.
        r.assetNames.push_back(name);
        r.classes[name] = std::move(asset);
    }
    // Runs after all entries are stored, so a "fontdef" entry may stand before the font it refers
    // to, or refer to one from an earlier pack. A font that is not found is logged and does not
    // fail the pack.
    for (const auto& fontName : fontNames) {
        const auto it = r.classes.find(fontName);
        const Asset* asset = it == r.classes.end() ? nullptr : it->second.get();
        if (!asset || !asset->font || asset->font->font.empty() || asset->font->family.empty()) {
            runtime::logError(kTag, packName + ": no font is registered under " + fontName);
            continue;
        }
        runtime::FontTable::instance().add(asset->font->font,
                                           {runtime::FontFace{asset->font->family}});
    }
    return true;
}

}  // namespace

std::optional<AssetInstance> AssetLibrary::getInstance(std::string_view name) {
    const auto& classes = registry().classes;
    const auto it = classes.find(name);
    if (it == classes.end()) return std::nullopt;
    const Asset& asset = *it->second;
    if (asset.picture) return AssetInstance{std::make_shared<runtime::Bitmap>(asset.picture)};
    if (asset.bytes) return AssetInstance{*asset.bytes};
    return AssetInstance{*asset.font};
}

std::shared_ptr<runtime::BitmapData> AssetLibrary::getBitmapData(std::string_view) {
    return nullptr;
}

// Refers to the live list, in registration order across packs. A later load may reallocate it, so
// iterators must not be kept across loop turns.
const std::vector<std::string>& AssetLibrary::getAssetList() {
    return registry().assetNames;
}

std::shared_ptr<runtime::Bitmap> AssetLibrary::getPicture(std::string_view name) {
    auto instance = getInstance(name);
    if (!instance) return nullptr;
    auto* picture = std::get_if<std::shared_ptr<runtime::Bitmap>>(&*instance);
    return picture ? std::move(*picture) : nullptr;
}

std::optional<std::string> AssetLibrary::getText(std::string_view name) {
    auto instance = getInstance(name);
    auto* bytes = instance ? std::get_if<std::string>(&*instance) : nullptr;
    if (!bytes) return std::nullopt;
    // Strips the mark from this call's own copy; the stored bytes keep it, and getInstance still
    // returns them whole.
    if (bytes->starts_with("\xEF\xBB\xBF")) bytes->erase(0, 3);
    return std::move(*bytes);
}

bool AssetLibrary::loadingNow() {
    return registry().loadingNow;
}

void AssetLibrary::resetForTests() {
    auto& r = registry();
    // Without the cancel, a read already scheduled would run later and put its assets into the
    // fresh registry.
    if (r.pending != 0) (void)runtime::Loop::current().cancel(r.pending);
    r = Registry{};
}

}  // namespace engagement
