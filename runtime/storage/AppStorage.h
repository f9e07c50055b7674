#pragma once
// Application storage: the app's own files under the storage folder, and the packaged files,
// read-only, that ship with the app. Names are relative ("levels/3.xml") and never leave their
// folder (see confinePath); a rejected name is logged and reads as absent. Contents are bytes
// held in std::string.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

class AppStorage {
  public:
    // storageRoot()/"files".
    static std::filesystem::path folder();
    // The confined path of a name, or nullopt (logged) when the name is rejected.
    static std::optional<std::filesystem::path> pathOf(std::string_view name);

    static std::optional<std::string> read(std::string_view name);
    // Writes atomically, creating subfolders; false on a rejected name or a failed write.
    [[nodiscard]] static bool write(std::string_view name, std::string_view bytes);
    // Removes a file or an empty folder; false when nothing was removed.
    static bool remove(std::string_view name);
    static bool exists(std::string_view name);
    static bool isFolder(std::string_view name);
    static bool createFolder(std::string_view name);
    // Names of the entries of a folder ("" for the top), sorted; folders end with "/".
    static std::vector<std::string> list(std::string_view folderName = "");
};

class PackageFiles {
  public:
    // The first packaged file of that name among packageRoots(), or nullopt; `rejected`, when
    // given, tells a refused name (logged under `tag`) from a missing file.
    static std::optional<std::filesystem::path> pathOf(std::string_view name,
                                                       std::string_view tag = "package",
                                                       bool* rejected = nullptr);
    static std::optional<std::string> read(std::string_view name);
    static bool exists(std::string_view name);
};

}  // namespace runtime
