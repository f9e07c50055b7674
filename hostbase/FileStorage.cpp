/*
 * Maps file names onto the application storage folder and stores files there. Every lookup and
 * write goes through storagePath, which refuses absolute names and ".." parts, flattens the rest
 * and confines the result to the folder. A refused name makes getFilePath return it unchanged and
 * storeFile return false.
 */
#include "hostbase/FileStorage.h"

#include <system_error>

#include "runtime/core/Log.h"
#include "runtime/storage/AppStorage.h"
#include "runtime/storage/AtomicFile.h"
#include "runtime/storage/SafePath.h"

namespace hostbase {

namespace {
constexpr const char* kTag = "FileStorage";
}

std::filesystem::path FileStorage::getStorageDirectory() {
    return runtime::AppStorage::folder();
}

// Replaces only the first slash and the first backslash: "a/b.dat" becomes "a_b.dat", but
// "a/b/c.dat" becomes "a_b/c.dat" and keeps a subfolder.
std::string FileStorage::flatten(std::string_view name) {
    std::string out(name);
    if (const auto at = out.find('/'); at != std::string::npos) out[at] = '_';
    if (const auto at = out.find('\\'); at != std::string::npos) out[at] = '_';
    return out;
}

std::optional<std::filesystem::path> FileStorage::storagePath(std::string_view name) {
    // The raw name is checked as well: "/etc/x" flattens to "_etc/x", but it was absolute.
    const std::filesystem::path raw{std::string(name)};
    if (raw.is_absolute() || std::string_view(name).starts_with('\\')) {
        runtime::logError(kTag, "refusing the absolute file name \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    // ".." is refused before flattening turns "../x" into ".._x".
    std::size_t start = 0;
    const std::string text(name);
    // Walks the parts between separators of either kind. The bound includes the size itself, so a
    // name ending in a separator yields one last empty part and then stops.
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of("/\\", start);
        const std::string part = text.substr(start, end == std::string::npos ? end : end - start);
        // Only a whole part counts: "a/../b" is refused, while "a..b" passes.
        if (part == "..") {
            runtime::logError(kTag, "refusing the file name \"" + text + "\"");
            return std::nullopt;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return runtime::confinePath(getStorageDirectory(), flatten(name), kTag);
}

std::string FileStorage::getFilePath(std::string_view name) {
    if (const auto path = storagePath(name)) {
        // With an error code the check does not throw; a file that cannot be examined counts as
        // absent.
        std::error_code ec;
        if (std::filesystem::is_regular_file(*path, ec)) return "file://" + path->string();
    }
    return std::string(name);
}

bool FileStorage::storeFile(std::string_view name, std::string_view bytes) {
    const auto path = storagePath(name);
    if (!path) return false;
    std::string error;
    if (!runtime::writeFileAtomically(*path, bytes, &error)) {
        runtime::logError(kTag, "cannot store " + std::string(name) + ": " + error);
        return false;
    }
    return true;
}

}  // namespace hostbase
