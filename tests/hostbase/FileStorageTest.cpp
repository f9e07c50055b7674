// File names in application storage: flattening, confinement, atomic writes.
#include <gtest/gtest.h>

#include "hostbase/FileStorage.h"
#include "runtime/storage/AtomicFile.h"

namespace hostbase::testing {
namespace {

TEST(FileStorageTest, FlattensOnlyTheFirstSlashOfEachKind) {
    EXPECT_EQ(FileStorage::flatten("a/b/c"), "a_b/c");
    EXPECT_EQ(FileStorage::flatten("a\\b\\c"), "a_b\\c");
    // One slash and one backslash go in the same name, each at its first place: a/b\c/d loses its
    // first / and its only \, while the second / stays.
    EXPECT_EQ(FileStorage::flatten("a/b\\c/d"), "a_b_c/d");
    EXPECT_EQ(FileStorage::flatten("plain.xml"), "plain.xml");
}

TEST(FileStorageTest, StorageCopyWinsForDataElseTheNameComesBackUnchanged) {
    EXPECT_EQ(FileStorage::getFilePath("levels/day3.xml"), "levels/day3.xml");
    ASSERT_TRUE(FileStorage::storeFile("levels/day3.xml", "<level/>"));
    const auto stored = FileStorage::getStorageDirectory() / "levels_day3.xml";
    EXPECT_EQ(FileStorage::getFilePath("levels/day3.xml"), "file://" + stored.string());
    std::string bytes;
    ASSERT_EQ(runtime::readWholeFile(stored, bytes), runtime::ReadStatus::Read);
    EXPECT_EQ(bytes, "<level/>");
    ASSERT_TRUE(FileStorage::storeFile("levels/day3.xml", "<level n=\"2\"/>"));
    ASSERT_EQ(runtime::readWholeFile(stored, bytes), runtime::ReadStatus::Read);
    EXPECT_EQ(bytes, "<level n=\"2\"/>");
}

TEST(FileStorageTest, NamesThatLeaveTheFolderAreRefused) {
    // Flattening alone would leave parent steps in some of these: a/../../x would become
    // a_../../x. For a refused name getFilePath gives the same answer as for one that is not
    // stored, the name itself.
    for (const char* name :
         {"/etc/passwd", "\\etc\\passwd", "../outside.xml", "a/../../x", "x/../../y", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(FileStorage::storeFile(name, "data"));
        EXPECT_EQ(FileStorage::getFilePath(name), name);
    }
}

TEST(FileStorageTest, AFailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(FileStorage::storeFile("keep.txt", "old"));
    // The hook answers true at the Sync stage alone, so the write fails there. The earlier hook
    // goes back before the ASSERT below, which could leave the test early.
    const auto previous = runtime::setWriteFailureHook(
        [](runtime::WriteStage s) { return s == runtime::WriteStage::Sync; });
    EXPECT_FALSE(FileStorage::storeFile("keep.txt", "new"));
    runtime::setWriteFailureHook(previous);
    std::string bytes;
    ASSERT_EQ(runtime::readWholeFile(FileStorage::getStorageDirectory() / "keep.txt", bytes),
              runtime::ReadStatus::Read);
    EXPECT_EQ(bytes, "old");
}

}  // namespace
}  // namespace hostbase::testing
