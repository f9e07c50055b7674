#include "runtime/storage/SafePath.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <system_error>

#include "runtime/core/Log.h"

namespace runtime {

namespace fs = std::filesystem;

namespace {

// True when `path` is `root` or lies below it (both canonical).
bool within(const fs::path& root, const fs::path& path) {
    auto r = root.begin(), p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        if (p == path.end() || *r != *p) return false;
    }
    return true;
}

const char* lexicalProblem(std::string_view name, bool allowRoot) {
    if (name.empty()) return allowRoot ? nullptr : "empty name";
    if (name.front() == '/') return "absolute path";
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return "control character";
    for (const auto& part : fs::path(name)) {
        if (part == "..") return "\"..\" in the name";
    }
    return nullptr;
}

}  // namespace

std::optional<fs::path> confinePath(const fs::path& root, std::string_view name,
                                    std::string_view tag, bool allowRoot) {
    auto reject = [&](const char* why) -> std::optional<fs::path> {
        std::string shown(name.substr(0, 200));
        for (auto& c : shown)
            if (static_cast<unsigned char>(c) < 0x20) c = '?';
        logWarning(tag, "rejected file name \"" + shown + "\": " + why);
        return std::nullopt;
    };
    if (const char* why = lexicalProblem(name, allowRoot)) return reject(why);
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(root, ec);
    if (ec) return reject("storage folder cannot be resolved");
    // Resolves every symbolic link of the part that exists, so a link out is seen.
    const fs::path full = fs::weakly_canonical(base / fs::path(name), ec);
    if (ec) return reject("name cannot be resolved");
    if (!within(base, full)) return reject("leads out of its folder");
    // "." and the like name the folder itself, which no file operation may replace or remove.
    // (A folder not made yet resolves to "<root>/".)
    if (!allowRoot && (full.has_filename() ? full : full.parent_path()) == base)
        return reject("names the folder itself");
    // What is left unresolved can only be a dangling link, which a write would follow.
    fs::path walk = base;
    for (auto it = std::next(full.begin(), std::distance(base.begin(), base.end()));
         it != full.end(); ++it) {
        walk /= *it;
        if (fs::is_symlink(fs::symlink_status(walk, ec))) return reject("dangling symbolic link");
    }
    return full;
}

}  // namespace runtime
