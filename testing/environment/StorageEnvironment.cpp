// Tests keep the app's data (and its documents folder) in a fresh temporary folder, removed after
// the last test, so that no test reads or writes the player's own saves.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "runtime/storage/StorageRoots.h"

namespace {

class StorageEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillvane-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << "no temporary storage folder";
        folder_ = pattern;
        runtime::setStorageRoot(folder_);
        runtime::setDocumentsFolder(folder_ / "Documents");
    }
    void TearDown() override {
        runtime::setStorageRoot({});
        runtime::setDocumentsFolder({});
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }

  private:
    std::filesystem::path folder_;
};

[[maybe_unused]] ::testing::Environment* const kStorage =
    ::testing::AddGlobalTestEnvironment(new StorageEnvironment);

}  // namespace
