/*
 * Checks how names given by the app turn into files below the storage folder or the package
 * folder. The first test feeds a table of names to confinePath and then to read and write, so that
 * the name check and the file calls have to agree. The others follow files through writing,
 * listing, replacing and removal, with names up to the longest a file system takes. The package
 * test sets a process-wide root and has to clear it again.
 */
#include "runtime/storage/AppStorage.h"

#include <fstream>

#include "StorageFixture.h"
#include "runtime/core/Log.h"
#include "runtime/storage/SafePath.h"

using namespace runtime;
namespace fs = std::filesystem;

TEST_F(StorageTest, PathConfinementTable) {
    const fs::path files = AppStorage::folder();
    fs::create_directories(files / "sub");
    fs::create_directories(root_ / "outside");
    fs::create_symlink(root_ / "outside", files / "linkOut");
    fs::create_symlink(files / "sub", files / "linkIn");
    // The target does not exist, so a write that followed this link would create it; the is_empty
    // check at the end would then fail.
    fs::create_symlink(root_ / "outside" / "missing", files / "dangling");
    struct Case {
        const char* name;
        bool accepted;
    };
    // "sub/../d" would still end up inside the folder, yet it is refused for its ".." part. "..."
    // and "a..b" are ordinary names. A link is judged by where it leads: linkIn stays inside,
    // linkOut does not.
    const Case cases[] = {
        {"a.xml", true},        {"sub/b.png", true},
        {"./c", true},          {".", false},
        {"./", false},          {"./.", false},
        {"sub/../d", false},    {"..", false},
        {"../x", false},        {"sub/../../x", false},
        {"/etc/passwd", false}, {"", false},
        {"a\nb", false},        {"linkOut/secret", false},
        {"linkOut", false},     {"linkIn/e", true},
        {"dangling", false},    {"...", true},
        {"a..b", true},
    };
    for (const auto& c : cases) {
        LogCapture log;
        auto path = confinePath(files, c.name, "files");
        EXPECT_EQ(path.has_value(), c.accepted) << '"' << c.name << '"';
        EXPECT_EQ(log.contains("rejected file name"), !c.accepted) << c.name;
        if (!c.accepted) {
            EXPECT_FALSE(AppStorage::read(c.name)) << c.name;
            EXPECT_FALSE(AppStorage::write(c.name, "x")) << c.name;
        }
    }
    // The length is given because a plain literal would stop at the zero byte and test the valid
    // name "a".
    EXPECT_FALSE(confinePath(files, std::string_view("a\0b", 3)));
    EXPECT_TRUE(fs::is_empty(root_ / "outside"));  // nothing was written through the link
}

TEST_F(StorageTest, AppStorageFilesAndFolders) {
    EXPECT_FALSE(AppStorage::exists("daily/1.xml"));
    EXPECT_FALSE(AppStorage::read("daily/1.xml"));
    ASSERT_TRUE(AppStorage::write("daily/1.xml", std::string("<a/>\0\xff", 6)));
    EXPECT_EQ(AppStorage::read("daily/1.xml"), std::string("<a/>\0\xff", 6));
    EXPECT_TRUE(AppStorage::isFolder("daily"));
    EXPECT_TRUE(AppStorage::createFolder("pics/big"));
    // Folders carry a trailing slash, and only the top level is listed: "pics/big" does not
    // appear.
    EXPECT_EQ(AppStorage::list(), (std::vector<std::string>{"daily/", "pics/"}));
    EXPECT_EQ(AppStorage::list("daily"), (std::vector<std::string>{"1.xml"}));
    EXPECT_TRUE(AppStorage::remove("daily/1.xml"));
    EXPECT_FALSE(AppStorage::remove("daily/1.xml"));
    EXPECT_FALSE(AppStorage::exists("daily/1.xml"));
    EXPECT_FALSE(AppStorage::read("daily"));  // a folder reads as absent
    // Emptied, the storage folder itself is still no name to remove.
    EXPECT_TRUE(AppStorage::remove("daily"));
    EXPECT_TRUE(AppStorage::remove("pics/big"));
    EXPECT_TRUE(AppStorage::remove("pics"));
    for (const char* itself : {".", "./", "pics/.."}) EXPECT_FALSE(AppStorage::remove(itself));
    EXPECT_TRUE(fs::is_directory(AppStorage::folder()));
}

// Names up to the file system's limit of 255 bytes are stored: the write's temporary file has a
// short name of its own, and none is left behind.
TEST_F(StorageTest, NamesAsLongAsTheFileSystemAllowsAreStored) {
    std::vector<std::string> names;
    for (const std::size_t length : {200u, 245u, 250u, 255u})
        names.push_back("long/" + std::string(length - 4, 'n') + ".xml");
    for (const auto& name : names) {
        SCOPED_TRACE(name.size());
        ASSERT_TRUE(AppStorage::write(name, "<a/>"));
        EXPECT_EQ(AppStorage::read(name), std::string("<a/>"));
        ASSERT_TRUE(AppStorage::write(name, "<b/>"));  // replaced as well
        EXPECT_EQ(AppStorage::read(name), std::string("<b/>"));
    }
    EXPECT_EQ(AppStorage::list("long").size(), names.size());
    std::size_t onDisk = 0;
    // Reads the folder directly, so that a leftover file shows up whatever list() returns.
    for (const auto& entry : fs::directory_iterator(AppStorage::folder() / "long")) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos);
        ++onDisk;
    }
    EXPECT_EQ(onDisk, names.size());
}

TEST_F(StorageTest, PackageFilesAreReadFromThePackageRoot) {
    const fs::path pkg = root_ / "pkg";
    fs::create_directories(pkg / "art");
    std::ofstream(pkg / "art" / "manifest.xml") << "<m/>";
    setPackageRoot(pkg);
    EXPECT_EQ(PackageFiles::read("art/manifest.xml"), "<m/>");
    EXPECT_TRUE(PackageFiles::exists("art/manifest.xml"));
    EXPECT_FALSE(PackageFiles::read("art/none.xml"));
    // This path leads back to a file that exists, so the refusal comes from the ".." and not from
    // absence.
    EXPECT_FALSE(PackageFiles::read("../pkg/art/manifest.xml"));
    // Clears the root for later tests; packageRoots() must still offer some folder.
    setPackageRoot({});
    EXPECT_FALSE(packageRoots().empty());
}
