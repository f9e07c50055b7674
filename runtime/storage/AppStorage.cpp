/*
 * Gives the app named access to two places: its own writable folder and the read-only package
 * roots. Each name first goes through confinePath, and a refused one ends the call as absent or
 * failed before the file system is touched. Reads from both places share readFile, while writes go
 * through writeFileAtomically, whose temporary files list leaves out.
 */
#include "runtime/storage/AppStorage.h"

#include <algorithm>
#include <system_error>

#include "runtime/core/Log.h"
#include "runtime/storage/AtomicFile.h"
#include "runtime/storage/SafePath.h"
#include "runtime/storage/StorageRoots.h"

namespace runtime {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kTag = "storage";

std::optional<std::string> readFile(const fs::path& file) {
    std::error_code ec;
    // A folder or another special file reads as absent, with nothing logged.
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::string bytes, error;
    switch (readWholeFile(file, bytes, &error)) {
        case ReadStatus::Read:
            return bytes;
        // The file can still vanish between the check above and the open, which counts as absent
        // too.
        case ReadStatus::Missing:
            return std::nullopt;
        case ReadStatus::Failed:
            break;
    }
    logError(kTag, error);
    return std::nullopt;
}
}  // namespace

fs::path AppStorage::folder() {
    return storageRoot() / "files";
}

std::optional<fs::path> AppStorage::pathOf(std::string_view name) {
    return confinePath(folder(), name, kTag);
}

std::optional<std::string> AppStorage::read(std::string_view name) {
    auto file = pathOf(name);
    return file ? readFile(*file) : std::nullopt;
}

bool AppStorage::write(std::string_view name, std::string_view bytes) {
    auto file = pathOf(name);
    if (!file) return false;
    std::string error;
    if (writeFileAtomically(*file, bytes, &error)) return true;
    logError(kTag, "cannot write \"" + std::string(name) + "\": " + error);
    return false;
}

bool AppStorage::remove(std::string_view name) {
    auto file = pathOf(name);
    if (!file) return false;
    std::error_code ec;
    // A missing file gives false without an error, so it is not logged; a folder that still has
    // entries sets ec and is.
    const bool removed = fs::remove(*file, ec);
    if (ec) logWarning(kTag, "cannot remove \"" + std::string(name) + "\": " + ec.message());
    return removed;
}

bool AppStorage::exists(std::string_view name) {
    auto file = pathOf(name);
    std::error_code ec;
    // With an error code the test does not throw; a path that cannot be examined counts as not
    // there.
    return file && fs::exists(*file, ec);
}

bool AppStorage::isFolder(std::string_view name) {
    auto file = confinePath(folder(), name, kTag, true);
    std::error_code ec;
    return file && fs::is_directory(*file, ec);
}

bool AppStorage::createFolder(std::string_view name) {
    auto dir = pathOf(name);
    if (!dir) return false;
    std::error_code ec;
    fs::create_directories(*dir, ec);
    // create_directories also returns false for a folder that was already there, so success is
    // judged by the folder's presence. Calling this twice gives true both times.
    return !ec && fs::is_directory(*dir, ec);
}

std::vector<std::string> AppStorage::list(std::string_view folderName) {
    std::vector<std::string> names;
    auto dir = confinePath(folder(), folderName, kTag, true);
    std::error_code ec;
    if (!dir || !fs::is_directory(*dir, ec)) return names;
    // Stepped with an error code: a folder that fails half-way lists what was read.
    for (fs::directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        // AtomicFile names its temporaries ".tmp-", the process id, "-" and a counter, and puts
        // them beside the target.
        if (n.find(".tmp-") != std::string::npos) continue;  // a write in progress
        // Kept apart from ec, which the loop tests: an entry whose type cannot be read is listed
        // without a slash and does not stop the listing.
        std::error_code kind;
        if (it->is_directory(kind)) n += '/';
        names.push_back(std::move(n));
    }
    if (ec) logError(kTag, "cannot list \"" + std::string(folderName) + "\": " + ec.message());
    // Directory order is unspecified, hence the sort. The slash takes part in it: "a.txt" comes
    // before "a/", as '.' sorts below '/'.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<fs::path> PackageFiles::pathOf(std::string_view name, std::string_view tag,
                                             bool* rejected) {
    if (rejected) *rejected = false;
    // Order matters: a file in an earlier root hides one of the same name in later roots.
    for (const auto& root : packageRoots()) {
        auto file = confinePath(root, name, tag);
        if (!file) {
            if (rejected) *rejected = true;
            return std::nullopt;  // rejected names are rejected everywhere
        }
        std::error_code ec;
        if (fs::exists(*file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> PackageFiles::read(std::string_view name) {
    auto file = pathOf(name);
    return file ? readFile(*file) : std::nullopt;
}

bool PackageFiles::exists(std::string_view name) {
    // A folder of that name counts as well, since pathOf only asks whether the path exists.
    return pathOf(name).has_value();
}

}  // namespace runtime
