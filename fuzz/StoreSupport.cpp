/*
 * Points storage at the scratch folder, plants store files there and wipes them between inputs.
 */
#include "fuzz/StoreSupport.h"

#include <fstream>
#include <system_error>

#include "fuzz/FuzzSupport.h"
#include "runtime/storage/SharedStore.h"
#include "runtime/storage/StorageRoots.h"

namespace fuzz {

void useScratchStorage() {
    runtime::setStorageRoot(scratchFolder() / "storage");
}

void placeStoreFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the stores are reset.
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    runtime::SharedStore::resetForTests();
}

void forgetStores() {
    runtime::SharedStore::resetForTests();
    std::error_code ec;
    std::filesystem::remove_all(runtime::storageRoot(), ec);
}

}  // namespace fuzz
