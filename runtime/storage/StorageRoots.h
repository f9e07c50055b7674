#pragma once
// Where the app keeps its data (application storage, local stores) and where its packaged,
// read-only files are.
#include <filesystem>
#include <vector>

namespace runtime {

// The storage folder. Default: $XDG_DATA_HOME/quillvane, else ~/.local/share/quillvane.
// Setting a root replaces it; an empty path restores the default.
void setStorageRoot(const std::filesystem::path& root);
std::filesystem::path storageRoot();

// The user's documents folder, where files meant for other apps go (a picture to share).
// Default: $XDG_DOCUMENTS_DIR when absolute, else ~/Documents, else the storage folder's
// "Documents". Setting a folder replaces it; an empty path restores the default.
void setDocumentsFolder(const std::filesystem::path& folder);
std::filesystem::path documentsFolder();

// The packaged files. Default: the executable's folder, then ../share/quillvane beside it.
// Setting a root replaces both; an empty path restores the default.
void setPackageRoot(const std::filesystem::path& root);
std::vector<std::filesystem::path> packageRoots();

}  // namespace runtime
