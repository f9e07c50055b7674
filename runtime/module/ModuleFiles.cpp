/*
 * Turns a module name into the path of an existing regular file, or an error that tells a refused
 * name from a missing file.
 */
#include "runtime/module/ModuleFiles.h"

#include <system_error>

#include "runtime/storage/AppStorage.h"

namespace runtime {

std::optional<std::filesystem::path> resolveModuleFile(std::string_view name, std::string& error) {
    bool rejected = false;
    auto path = PackageFiles::pathOf(name, "Module", &rejected);
    std::error_code ec;
    // With ec a file system failure reads as not found instead of throwing.
    if (path && std::filesystem::is_regular_file(*path, ec)) return path;
    error = rejected ? "unsafe module file name \"" + std::string(name) + "\""
                     : "module file not found: " + std::string(name);
    return std::nullopt;
}

}  // namespace runtime
