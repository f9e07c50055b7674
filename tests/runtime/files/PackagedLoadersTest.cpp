// The loaders of packaged files: text and pictures on a later turn, errors for what is
// missing, unreadable or outside the package, one load at a time, and a loader that its own
// listener drops.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "runtime/core/Owner.h"
#include "runtime/files/FileLoader.h"
#include "runtime/files/PictureLoader.h"
#include "runtime/render/Surface.h"
#include "runtime/storage/StorageRoots.h"
#include "runtime/time/Loop.h"
#include "testing/TempDir.h"

namespace runtime {
namespace {

namespace fs = std::filesystem;

// Gives each test its own package folder on disk and a loop on a manual clock, so a load can only
// answer when the test calls advance(). The package root is global state: TearDown clears it
// before the folder is deleted, and resets the loop so that no pending work reaches the next test.
class PackagedLoaders : public ::testing::Test {
  protected:
    void SetUp() override {
        Loop::current().reset();
        Loop::current().useManualClock();
        root = qvtest::makeTempDir("qv-packaged-loaders");
        fs::create_directories(root / "data");
        std::ofstream(root / "data/a.txt") << "alpha";
        std::ofstream(root / "data/b.txt") << "beta";
        std::ofstream(root / "data/not.png") << "not a picture";
        // Width and height differ, so a decoder that swapped them would be caught. The single fill
        // colour makes the pixel check independent of position.
        Surface s(7, 3);
        s.clear(0xFF112233);
        ASSERT_TRUE(s.writePng(root / "data/p.png"));
        setPackageRoot(root);
    }
    void TearDown() override {
        setPackageRoot({});
        fs::remove_all(root);
        Loop::current().reset();
    }
    // Counts the answers of both loader kinds in the same two fixture counters. The listeners
    // capture the fixture, and a test with several loaders has to compare against an earlier
    // count.
    template <class L>
    void count(L& loader) {
        loader.addEventListener(Event::COMPLETE, [this](Event&) { ++completes; });
        loader.addEventListener("ioError", [this](Event&) { ++errors; });
    }
    fs::path root;
    int completes = 0;
    int errors = 0;
};

TEST_F(PackagedLoaders, TextComesOnALaterTurnAndANewLoadReplacesTheOldOne) {
    auto loader = std::make_shared<FileLoader>();
    count(*loader);
    loader->load("data/a.txt");
    // Starting the second load before the loop has turned replaces the first. One advance then
    // gives a single completion with "beta", not two completions.
    loader->load("data/b.txt");
    EXPECT_TRUE(loader->loading());
    EXPECT_EQ(completes, 0);
    Loop::current().advance(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(loader->data(), "beta");
    EXPECT_FALSE(loader->loading());
}

TEST_F(PackagedLoaders, WhatCannotBeReadIsAnError) {
    struct Case {
        const char* name;
        bool picture;
    };
    // Covers three kinds of failure for both loaders: a name that does not exist, a path that
    // leaves the package, and a file that exists but does not decode as a picture.
    for (const Case c :
         {Case{"data/none.txt", false}, Case{"../outside.txt", false}, Case{"/etc/hostname", false},
          Case{"data/none.png", true}, Case{"data/not.png", true}, Case{"../data/p.png", true}}) {
        SCOPED_TRACE(c.name);
        const int before = errors;
        auto text = std::make_shared<FileLoader>();
        auto picture = std::make_shared<PictureLoader>();
        count(*text);
        count(*picture);
        // Just one of the two loaders is started per case. The other stays idle, so the error
        // count must rise by exactly one.
        c.picture ? picture->load(c.name) : text->load(c.name);
        Loop::current().advance(1);
        EXPECT_EQ(errors, before + 1);
        EXPECT_FALSE(picture->content());
    }
    EXPECT_EQ(completes, 0);
}

TEST_F(PackagedLoaders, PictureBecomesABitmapAndUnloadDropsIt) {
    auto loader = std::make_shared<PictureLoader>();
    count(*loader);
    loader->load("data/p.png");
    Loop::current().advance(1);
    ASSERT_EQ(completes, 1);
    ASSERT_TRUE(loader->content());
    EXPECT_EQ(loader->content()->bitmapData()->width(), 7);
    // getPixel() returns the colour without alpha: the surface was cleared to 0xFF112233 and reads
    // back as 0x112233.
    EXPECT_EQ(loader->content()->bitmapData()->getPixel(3, 1), 0x112233u);
    // The unload comes before the loop's turn, so it has to drop the earlier bitmap and also
    // cancel the load just started. Completions therefore stay at 1.
    loader->load("data/p.png");
    loader->unload();
    Loop::current().advance(1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(loader->content());
}

TEST_F(PackagedLoaders, ListenerMayDropTheLoaderThatReports) {
    auto loader = std::make_shared<PictureLoader>();
    // Captures the test's own pointer by reference and resets it in the middle of the dispatch.
    // The loader must stay alive until its dispatch has returned, although the test no longer
    // holds it.
    loader->addEventListener(Event::COMPLETE, [&](Event&) {
        ++completes;
        loader.reset();
    });
    loader->load("data/p.png");
    Loop::current().advance(1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(loader);
}

TEST_F(PackagedLoaders, PurgingTheOwnerThatStartedALoadDropsIt) {
    auto loader = std::make_shared<FileLoader>();
    count(*loader);
    const OwnerId owner = newOwnerId();
    {
        // The loader is created outside the scope and only load() runs inside it, so it is the
        // load that belongs to the owner. Purging drops it silently, with neither a completion nor
        // an error.
        OwnerScope scope(owner);
        loader->load("data/a.txt");
    }
    purgeOwner(owner);
    Loop::current().advance(1);
    EXPECT_EQ(completes + errors, 0);
}

}  // namespace
}  // namespace runtime
