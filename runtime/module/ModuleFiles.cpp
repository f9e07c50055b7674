#include "runtime/module/ModuleFiles.h"

#include <system_error>

#include "runtime/storage/SafePath.h"
#include "runtime/storage/StorageRoots.h"

namespace runtime {

std::optional<std::filesystem::path> resolveModuleFile(std::string_view name, std::string& error) {
    bool confined = false;
    for (const auto& root : packageRoots()) {
        const auto path = confinePath(root, name, "Module");
        if (!path) continue;
        confined = true;
        std::error_code ec;
        if (std::filesystem::is_regular_file(*path, ec)) return path;
    }
    error = confined ? "module file not found: " + std::string(name)
                     : "unsafe module file name \"" + std::string(name) + "\"";
    return std::nullopt;
}

}  // namespace runtime
