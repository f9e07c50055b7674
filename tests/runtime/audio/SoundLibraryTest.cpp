/*
 * Checks the library that maps names to sound files inside one folder. Each test gets its own
 * temporary folder with two WAV files and one file of another kind, builds a library on it and
 * looks sounds up by name. Libraries can also be registered per owner in a static registry, which
 * outlives a single test unless it is cleaned up.
 */
#include "runtime/audio/SoundLibrary.h"

#include <gtest/gtest.h>

#include <fstream>

#include "AudioTestSupport.h"
#include "runtime/core/Log.h"

using runtime::SoundLibrary;

namespace {

class SoundLibraryTest : public audiotest::AudioTest {
  protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The seed and the test's name keep the folders of different tests apart.
        folder = std::filesystem::temp_directory_path() /
                 ("qv-sounds-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        write("muza.wav", audiotest::makeWav(8000, 1, 16000));  // 2 s
        write("strzal.wav", audiotest::makeWav(8000, 1, 800));  // 100 ms
        // This one must not turn up among the names that addFolder collects.
        write("notes.txt", {1, 2, 3});
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        AudioTest::TearDown();
    }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(folder / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path folder;
};

TEST_F(SoundLibraryTest, LoadsSoundsOfItsFolderByName) {
    SoundLibrary lib(folder);
    lib.addFolder();
    EXPECT_EQ(lib.names(), (std::vector<std::string>{"muza", "strzal"}));
    ASSERT_TRUE(lib.get("muza"));
    EXPECT_DOUBLE_EQ(lib.get("muza")->length(), 2000);
    // Equal pointers show that repeated lookups hand out the same sound object.
    EXPECT_EQ(lib.get("muza"), lib.get("muza"));  // read once
    // A file may be added under a name that differs from its own, even when it is already present
    // as "strzal".
    EXPECT_TRUE(lib.addFile("takeitem", "strzal.wav"));
    EXPECT_DOUBLE_EQ(lib.get("takeitem")->length(), 100);
}

TEST_F(SoundLibraryTest, RefusesFilesOutsideItsFolder) {
    SoundLibrary lib(folder);
    runtime::LogCapture log;
    // Refused are a parent path, an absolute path, a path that climbs out after entering a
    // subfolder, and the empty path.
    for (const char* bad : {"../muza.wav", "/etc/passwd", "a/../../b.wav", ""}) {
        EXPECT_FALSE(lib.addFile("x", bad)) << bad;
    }
    EXPECT_TRUE(log.contains("outside"));
    EXPECT_FALSE(lib.has("x"));
}

TEST_F(SoundLibraryTest, UnknownNamesAreLoggedOnce) {
    SoundLibrary lib(folder);
    runtime::LogCapture log;
    EXPECT_EQ(lib.get("nothing"), nullptr);
    EXPECT_EQ(lib.get("nothing"), nullptr);
    // The failed lookup is remembered: the second call gives null again without another line.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SoundLibraryTest, LibrariesByOwnerFallBackToTheHostsAndArePurged) {
    auto host = std::make_shared<SoundLibrary>(folder);
    auto mod = std::make_shared<SoundLibrary>(folder);
    const runtime::OwnerId owner = runtime::newOwnerId();
    SoundLibrary::registerLibrary(runtime::kHostOwner, host);
    SoundLibrary::registerLibrary(owner, mod);
    {
        runtime::OwnerScope scope(owner);
        // Inside the scope the owner's own library wins over the host's.
        EXPECT_EQ(SoundLibrary::current(), mod);
    }
    EXPECT_EQ(SoundLibrary::current(), host);
    runtime::purgeOwner(owner);
    EXPECT_EQ(SoundLibrary::forOwner(owner), nullptr);
    // Purging the module leaves the host's entry alone, so it is taken out here to keep it from
    // later tests.
    SoundLibrary::unregisterLibrary(runtime::kHostOwner);
}

}  // namespace
