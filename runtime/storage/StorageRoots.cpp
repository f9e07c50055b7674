/*
 * Works out the folders for stored data, user documents and packaged files. Each has an optional
 * override, set by the app and kept behind one shared mutex; without it the default is worked out
 * afresh on each call from the environment or the running executable. The folders are only named
 * here, not created.
 */
#include "runtime/storage/StorageRoots.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include "runtime/core/Log.h"

namespace runtime {

namespace fs = std::filesystem;

namespace {

std::mutex& rootsMutex() {
    static std::mutex m;
    return m;
}

fs::path defaultStorageRoot() {
    // The XDG base directory rules say relative paths are to be ignored, so such a value falls
    // through to HOME, as an unset or empty one does.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "quillvane";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "quillvane";
    logWarning("storage", "no HOME or XDG_DATA_HOME; using the temporary folder");
    return fs::temp_directory_path() / "quillvane";
}

std::optional<fs::path>& storageOverride() {
    static std::optional<fs::path> root;
    return root;
}

std::optional<fs::path>& documentsOverride() {
    static std::optional<fs::path> folder;
    return folder;
}

std::optional<fs::path>& packageOverride() {
    static std::optional<fs::path> root;
    return root;
}

}  // namespace

void setStorageRoot(const fs::path& root) {
    std::lock_guard lock(rootsMutex());
    if (root.empty())
        storageOverride().reset();
    else
        storageOverride() = root;
}

fs::path storageRoot() {
    std::lock_guard lock(rootsMutex());
    if (storageOverride()) return *storageOverride();
    return defaultStorageRoot();
}

void setDocumentsFolder(const fs::path& folder) {
    std::lock_guard lock(rootsMutex());
    if (folder.empty())
        documentsOverride().reset();
    else
        documentsOverride() = folder;
}

fs::path documentsFolder() {
    {
        // The lock must end with this block: the last fallback calls storageRoot(), which takes
        // the same non-recursive mutex and would deadlock.
        std::lock_guard lock(rootsMutex());
        if (documentsOverride()) return *documentsOverride();
    }
    if (const char* xdg = std::getenv("XDG_DOCUMENTS_DIR");
        xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg);
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / "Documents";
    return storageRoot() / "Documents";
}

void setPackageRoot(const fs::path& root) {
    std::lock_guard lock(rootsMutex());
    if (root.empty())
        packageOverride().reset();
    else
        packageOverride() = root;
}

std::vector<fs::path> packageRoots() {
    std::lock_guard lock(rootsMutex());
    if (packageOverride()) return {*packageOverride()};
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Without a readable link to the executable, the current folder is the single root.
    if (ec) return {fs::current_path(ec)};
    const fs::path dir = exe.parent_path();
    // An executable in /opt/app/bin gives /opt/app/bin, then /opt/app/share/quillvane; the ".." is
    // removed from the text without looking at the disk.
    return {dir, (dir / ".." / "share" / "quillvane").lexically_normal()};
}

}  // namespace runtime
