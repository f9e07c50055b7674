// The launcher's loader of layout and pictures, in process: pictures come one after another
// in list order, from paths or entries, and a picture that does not load leaves a gap and a
// note without stopping the rest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "launcher/DataManager.h"
#include "runtime/render/Surface.h"
#include "runtime/storage/StorageRoots.h"
#include "testing/StageHarness.h"
#include "testing/TempDir.h"

namespace launchertest {
namespace {

namespace fs = std::filesystem;
using runtime::Value;
using runtime::ValueMap;

// Each test drives a launcher::DataManager over a temporary package root that SetUp fills with
// three small pictures, a layout that parses and one that is cut short. The manager answers
// through events, so the listeners copy what arrives into pictures and layout and count lists and
// errors. A test starts a load, calls harness.advance to give it its turn, and then reads those
// fields. TearDown releases the manager before it clears the package root and deletes the folder.
class DataManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = qvtest::makeTempDir("qv-launcher-data");
        fs::create_directories(root / "pics");
        // The width doubles as the picture's identity: 20.png is 20 pixels wide, so widths() can
        // tell which file landed in which place.
        for (int w : {10, 20, 30}) {
            runtime::Surface s(w, 5);
            s.clear(0xFF336699);
            ASSERT_TRUE(s.writePng(root / "pics" / (std::to_string(w) + ".png")));
        }
        std::ofstream(root / "layout.txt") << R"({"assets": [{"url": "pics/10.png"}]})";
        // The text stops inside the array, so the file can be read but not parsed.
        std::ofstream(root / "bad.txt") << "{\"assets\": [";
        runtime::setPackageRoot(root);
        manager = std::make_shared<launcher::DataManager>();
        // The payload travels as std::any, and any_cast throws on another type, so the type named
        // here must be exactly the one the manager stores.
        manager->addEventListener(launcher::CustomEvent::IMGS_LOADED, [this](runtime::Event& e) {
            ++lists;
            pictures =
                std::any_cast<launcher::Pictures>(static_cast<launcher::CustomEvent&>(e).data);
        });
        manager->addEventListener(launcher::CustomEvent::JSON_LOADED, [this](runtime::Event& e) {
            layout = std::any_cast<Value>(static_cast<launcher::CustomEvent&>(e).data);
        });
        manager->addEventListener("ioError", [this](runtime::Event&) { ++layoutErrors; });
    }
    void TearDown() override {
        manager.reset();
        runtime::setPackageRoot({});
        fs::remove_all(root);
    }
    // A gap is a null picture and shows as 0, which no real picture here has as its width.
    std::vector<int> widths() const {
        std::vector<int> out;
        for (const auto& p : pictures) out.push_back(p ? p->bitmapData()->width() : 0);
        return out;
    }

    // Declared first and so destroyed last, after the pictures and layout that TearDown leaves in
    // the fixture.
    runtime::testing::StageHarness harness;
    fs::path root;
    std::shared_ptr<launcher::DataManager> manager;
    launcher::Pictures pictures;
    Value layout;
    int lists = 0;
    int layoutErrors = 0;
};

TEST_F(DataManagerTest, PicturesComeInListOrderWithGapsForThoseThatFail) {
    // Three of the six entries become gaps: a file that is absent, a map without "url" and a path
    // that climbs out of the package root. Entries are counted from one in the notes, so the map
    // at index 3 is "entry 4".
    manager->loadImgsVector({Value("pics/30.png"), Value(ValueMap{{"url", Value("pics/10.png")}}),
                             Value("pics/none.png"), Value(ValueMap{{"name", Value("x")}}),
                             Value("../outside.png"), Value("pics/20.png")});
    EXPECT_EQ(lists, 0);  // loads finish on later turns
    harness.advance(1);
    ASSERT_EQ(lists, 1);
    EXPECT_EQ(widths(), (std::vector<int>{30, 10, 0, 0, 0, 20}));
    EXPECT_TRUE(pictures[0]->smoothing());
    ASSERT_EQ(manager->problems().size(), 3u);
    EXPECT_EQ(manager->problems()[0], "pics/none.png did not load");
    EXPECT_EQ(manager->problems()[1], "entry 4 names no picture");

    manager->loadImgsVector({Value("pics/20.png")});  // a second list starts from its own first
    harness.advance(1);
    EXPECT_EQ(lists, 2);
    EXPECT_EQ(widths(), std::vector<int>{20});
}

TEST_F(DataManagerTest, ANameThatComesAgainSharesThePixelsDecodedFirst) {
    manager->loadImgsVector({Value("pics/10.png"), Value("pics/20.png"),
                             Value(ValueMap{{"url", Value("pics/10.png")}}), Value("pics/10.png"),
                             Value("pics/none.png"), Value("pics/none.png")});
    harness.advance(1);
    ASSERT_EQ(lists, 1);
    ASSERT_EQ(widths(), (std::vector<int>{10, 20, 10, 10, 0, 0}));
    // One picture each, over one decoded copy of the pixels.
    EXPECT_NE(pictures[0], pictures[2]);
    EXPECT_NE(pictures[2], pictures[3]);
    // Pointers are compared, not pixels: equal ones prove a shared copy, which two separate
    // decodings of 10.png would not give.
    EXPECT_EQ(pictures[0]->bitmapData(), pictures[2]->bitmapData());
    EXPECT_EQ(pictures[0]->bitmapData(), pictures[3]->bitmapData());
    EXPECT_NE(pictures[0]->bitmapData(), pictures[1]->bitmapData());
    EXPECT_TRUE(pictures[3]->smoothing());
    // A failure is noted per entry, so the same missing name listed twice gives two notes.
    EXPECT_EQ(manager->problems(), (std::vector<std::string>{"pics/none.png did not load",
                                                             "pics/none.png did not load"}));
}

TEST_F(DataManagerTest, LayoutIsParsedOrReportedAsAnError) {
    manager->loadJson("layout.txt");
    harness.advance(1);
    ASSERT_TRUE(layout.isMap());
    EXPECT_EQ(layout.get("assets").asList()->size(), 1u);
    // Three ways to fail: text that does not parse, a file that is absent and an absolute path
    // outside the package root. The error count runs on through the loop, hence the comparison
    // with its value before each load.
    for (const char* broken : {"bad.txt", "missing.txt", "/etc/passwd"}) {
        SCOPED_TRACE(broken);
        const int before = layoutErrors;
        manager->loadJson(broken);
        harness.advance(1);
        EXPECT_EQ(layoutErrors, before + 1);
    }
}

// The load is still waiting for its turn when destroy() comes; if it were not dropped, the advance
// would deliver the list and lists would be 1.
TEST_F(DataManagerTest, DestroyDropsTheLoadUnderWay) {
    manager->loadImgsVector({Value("pics/10.png")});
    manager->destroy();
    harness.advance(1);
    EXPECT_EQ(lists, 0);
}

}  // namespace
}  // namespace launchertest
