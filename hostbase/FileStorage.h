#pragma once
// Files in application storage: where downloads land. A storage copy of a code module loads
// only when the maker signs it (ModuleSignature); data copies serve as they are.
//
// A name is flattened (its first "/" and then its first "\" become "_") and must stay inside
// the storage folder: absolute names, ".." and names that resolve elsewhere are refused
// (logged; read as absent, written as a failure).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hostbase {

class FileStorage {
  public:
    static std::filesystem::path getStorageDirectory();
    // The address of the storage copy when it exists, else name unchanged.
    static std::string getFilePath(std::string_view name);
    // Writes atomically; false on a refused name or a failed write.
    [[nodiscard]] static bool storeFile(std::string_view name, std::string_view bytes);

    static std::string flatten(std::string_view name);
    // The storage path of a name, or nullopt when the name is refused.
    static std::optional<std::filesystem::path> storagePath(std::string_view name);
};

}  // namespace hostbase
