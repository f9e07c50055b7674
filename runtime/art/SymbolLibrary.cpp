/*
 * Turns a manifest into a table of parsed symbols and keeps one such library per module owner.
 * Loading runs from package name to path to JSON text, and a failure on the way is logged and ends
 * in an empty library. Lookups read symbols_, while sounds are made on first request and kept in
 * sounds_. An owner's library sits in the registry and, where a module context exists, in that
 * context as well, so registering and unregistering must change both. current() tries the running
 * owner, then the host, then a shared empty library.
 */
#include "runtime/art/SymbolLibrary.h"

#include <fstream>
#include <sstream>

#include "runtime/art/SymbolRecipe.h"
#include "runtime/audio/Sound.h"
#include "runtime/audio/SoundManager.h"
#include "runtime/core/Json.h"
#include "runtime/core/Log.h"
#include "runtime/module/Module.h"
#include "runtime/render/PictureDrawing.h"
#include "runtime/storage/AppStorage.h"
#include "runtime/storage/SafePath.h"

namespace runtime {
namespace {

// The purger is registered once, on the first call, and drops an owner's entry when that owner is
// purged. The host's entry stays, because current() falls back to it for every other owner.
std::map<OwnerId, std::shared_ptr<SymbolLibrary>>& registry() {
    static std::map<OwnerId, std::shared_ptr<SymbolLibrary>> libraries;
    static const int purger = addOwnerPurger([](OwnerId owner) {
        if (owner != kHostOwner) registry().erase(owner);
    });
    (void)purger;
    return libraries;
}

}  // namespace

SymbolLibrary::SymbolLibrary() = default;
SymbolLibrary::~SymbolLibrary() = default;

std::shared_ptr<SymbolLibrary> SymbolLibrary::fromPackage(std::string_view manifestName) {
    if (const auto path = PackageFiles::pathOf(manifestName)) return fromManifest(*path);
    logError("art", "no packaged art manifest " + std::string(manifestName));
    // This library has no art folder, so overridePng finds nothing for it.
    return std::make_shared<SymbolLibrary>();
}

std::shared_ptr<SymbolLibrary> SymbolLibrary::fromManifest(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logError("art", "cannot read art manifest " + path.string());
        auto empty = std::make_shared<SymbolLibrary>();
        empty->artFolder_ = path.parent_path();
        return empty;
    }
    std::stringstream text;
    text << in.rdbuf();
    return fromJson(text.str(), path.parent_path());
}

std::shared_ptr<SymbolLibrary> SymbolLibrary::fromJson(std::string_view json,
                                                       std::filesystem::path artFolder) {
    auto lib = std::make_shared<SymbolLibrary>();
    lib->artFolder_ = std::move(artFolder);
    const std::string where = "art manifest in " + lib->artFolder_.string();
    std::string error;
    const auto parsed = parseJsonDocument(json, &error);
    if (!parsed || !parsed->is_object()) {
        logError("art", where + " is not valid JSON" + (error.empty() ? "" : ": " + error));
        return lib;
    }
    const nlohmann::json& doc = *parsed;
    const auto symbols = doc.find("symbols");
    if (symbols == doc.end() || !symbols->is_object()) {
        logError("art", where + " has no \"symbols\" object");
        return lib;
    }
    for (const auto& [name, entry] : symbols->items()) {
        // A bad entry is logged and skipped; the symbols after it still load.
        std::string error;
        if (auto def = parseSymbol(name, entry, error))
            lib->symbols_[name] = std::make_shared<const SymbolDefinition>(std::move(*def));
        else
            logError("art", where + ": symbol \"" + name + "\" " + error);
    }
    return lib;
}

bool SymbolLibrary::hasSymbol(std::string_view name) const {
    return symbols_.contains(name);
}

// The pointer leads into a definition held by this library, so keep the library alive while using
// it.
const SymbolInfo* SymbolLibrary::info(std::string_view name) const {
    const auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : &it->second->info;
}

std::vector<std::string> SymbolLibrary::symbolNames() const {
    std::vector<std::string> names;
    for (const auto& [name, def] : symbols_) names.push_back(name);
    return names;
}

std::optional<std::filesystem::path> SymbolLibrary::artFile(std::string_view file) const {
    auto path = confinePath(artFolder_, file, "art");
    if (!path) logError("art", "file name \"" + std::string(file) + "\" leaves the art folder");
    return path;
}

// The symbol name becomes a file name, so a separator or a leading dot is refused: "Key" looks for
// Key.png, "../Key" gives nothing. With an error_code, a failed file check counts as "not there"
// instead of throwing.
std::optional<std::filesystem::path> SymbolLibrary::overridePng(std::string_view name) const {
    if (artFolder_.empty() || name.empty() || name.find_first_of("/\\") != std::string_view::npos ||
        name.starts_with("."))
        return std::nullopt;
    std::error_code ec;
    const auto p = artFolder_ / (std::string(name) + ".png");
    if (std::filesystem::is_regular_file(p, ec)) return p;
    return std::nullopt;
}

// The first request makes the Sound and later ones share it, so data cached on the Sound, such as
// decoded samples, is shared too. A file name that leaves the art folder gives a silent sound of
// length 0, which is kept as well.
std::shared_ptr<Sound> SymbolLibrary::sound(std::string_view name) const {
    const auto it = symbols_.find(name);
    if (it == symbols_.end() || it->second->info.kind != SymbolKind::Sound) {
        logError("art", "no sound symbol \"" + std::string(name) + "\" in the library");
        return nullptr;
    }
    if (const auto s = sounds_.find(name); s != sounds_.end()) return s->second;
    const auto file = artFile(it->second->spec.value("file", std::string()));
    std::shared_ptr<Sound> s = file ? Sound::fromFile(*file) : Sound::silent(0, std::string(name));
    sounds_.emplace(std::string(name), s);
    return s;
}

int SymbolLibrary::registerSounds(SoundManager& sounds) const {
    int n = 0;
    // sound() may add to sounds_ during this loop, but it leaves symbols_ alone, so the iteration
    // stays valid.
    for (const auto& [name, def] : symbols_)
        if (def->info.kind == SymbolKind::Sound && sounds.addSound(name, sound(name))) ++n;
    return n;
}

void SymbolLibrary::registerLibrary(OwnerId owner, std::shared_ptr<SymbolLibrary> library) {
    if (!library) return unregisterLibrary(owner);
    // The context gets its copy before the move below empties the pointer. The registry entry is
    // made even when the owner has no context.
    if (const auto ctx = ModuleContext::forOwner(owner)) ctx->setSymbolLibrary(library);
    registry()[owner] = std::move(library);
}

void SymbolLibrary::unregisterLibrary(OwnerId owner) {
    if (const auto ctx = ModuleContext::forOwner(owner)) ctx->setSymbolLibrary(nullptr);
    registry().erase(owner);
}

// The library in the module's context wins over the registry entry.
std::shared_ptr<SymbolLibrary> SymbolLibrary::forOwner(OwnerId owner) {
    if (const auto ctx = ModuleContext::forOwner(owner))
        if (auto lib = ctx->symbolLibraryAs<SymbolLibrary>()) return lib;
    const auto it = registry().find(owner);
    return it == registry().end() ? nullptr : it->second;
}

std::shared_ptr<SymbolLibrary> SymbolLibrary::current() {
    if (auto lib = forOwner(currentOwner())) return lib;
    if (auto lib = forOwner(kHostOwner)) return lib;
    // Without any library every symbol is missing: placeholders, never a null library.
    static const auto empty = std::make_shared<SymbolLibrary>();
    return empty;
}

}  // namespace runtime
