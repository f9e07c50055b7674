/*
 * Gives storage tests an empty temporary folder as the storage root and puts the previous root
 * back afterwards.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/storage/AtomicFile.h"
#include "runtime/storage/SharedStore.h"
#include "runtime/storage/StorageRoots.h"

// A fresh storage folder per test, and a new "run" of stores.
class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qv-storage-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so the pattern then holds the folder's
        // real name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        previousRoot_ = runtime::storageRoot();
        runtime::setStorageRoot(root_);
        runtime::SharedStore::resetForTests();
    }
    void TearDown() override {
        // Hooks are cleared here too, because a test that stops at a failed ASSERT skips its own
        // clean-up.
        runtime::setWriteFailureHook({});
        runtime::setReadFailureHook({});
        runtime::SharedStore::resetForTests();
        runtime::setStorageRoot(previousRoot_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    static std::string readFile(const std::filesystem::path& p) {
        std::string s;
        (void)runtime::readWholeFile(p, s);
        return s;
    }
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;  // the test environment's folder
};
