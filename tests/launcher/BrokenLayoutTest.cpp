// A layout file or picture that does not load is logged and listed on the screen, over the
// intro's last picture or over the tiles that could be built, and those tiles still work.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "LauncherFixture.h"
#include "launcher/BaseContenerView.h"
#include "launcher/Text.h"
#include "runtime/storage/AppStorage.h"
#include "runtime/storage/StorageRoots.h"
#include "testing/GeneratedData.h"
#include "testing/TempDir.h"

namespace launchertest {
namespace {

namespace fs = std::filesystem;

struct Broken {
    const char* what;
    std::optional<std::string> layout;  // the layout file's text; none: no file at all
    const char* noticeHas;              // a piece of the notice
    std::vector<std::string> built;     // the entries that are built; empty: the intro stays
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// The launcher, its art and pictures and the games, and a layout file of the case's own.
// A package folder beside the build's with the named entries of the build's (hard links,
// since packaged names may not lead out of their folder); it becomes the package root.
fs::path makePackage(const std::string& name, std::initializer_list<const char*> entries) {
    const fs::path bin = runtime::packageRoots().front();
    // Beside the build's folder, so that hard links to it work.
    const fs::path root = qvtest::makeTempDir(name, bin.parent_path() / "launcher-test-packages");
    fs::create_directories(root / "Json");
    for (const char* entry : entries)
        fs::copy(bin / entry, root / entry,
                 fs::copy_options::recursive | fs::copy_options::create_hard_links);
    runtime::setPackageRoot(root);
    return root;
}

void dropPackage(const fs::path& root) {
    runtime::setPackageRoot({});
    fs::remove_all(root);
}

void PrintTo(const Broken& broken, std::ostream* out) {
    *out << broken.what;
}

class BrokenLayout : public LauncherTest, public ::testing::WithParamInterface<Broken> {
  protected:
    void SetUp() override {
        LauncherTest::SetUp();
        root = makePackage(GetParam().what,
                           {"launcher.so", "libqvgameapi.so", "launcher", "games", "assets"});
        if (GetParam().layout) std::ofstream(root / "Json/categoryView.txt") << *GetParam().layout;
    }
    void TearDown() override {
        LauncherTest::TearDown();
        dropPackage(root);
    }
    fs::path root;
};

TEST_P(BrokenLayout, IsListedOnTheScreenAndWhatWasBuiltWorks) {
    const Broken& c = GetParam();
    startLauncher();
    harness->advance(kIntroMs + 100);
    const auto board = find("MainApp/MenuScene/notice");
    ASSERT_TRUE(board) << "nothing on the screen says what went wrong";
    EXPECT_TRUE(board->visible());

    auto children = screenChildren();
    ASSERT_FALSE(children.empty());
    EXPECT_EQ(children.back(), "notice");  // over everything
    children.pop_back();
    if (c.built.empty()) {
        EXPECT_EQ(children, std::vector<std::string>{"menu_a"});  // the intro's last picture stays
        return;
    }
    EXPECT_EQ(children, c.built);
    tapTile(c.built.front());
    harness->advance(40);
    EXPECT_TRUE(find("MainApp/Main/Menu"));
}

// The notice's text.
// The notice's text; "" when there is none.
std::string noticeText(const runtime::testing::StageHarness& harness) {
    const auto board = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(
        harness.find("MainApp/MenuScene/notice"));
    const auto text = board && board->numChildren() == 1
                          ? std::dynamic_pointer_cast<launcher::Text>(board->getChildAt(0))
                          : nullptr;
    return text ? text->text() : std::string();
}

TEST_P(BrokenLayout, NoticeNamesTheFault) {
    startLauncher();
    harness->advance(kIntroMs + 100);
    const std::string text = noticeText(*harness);
    EXPECT_NE(text.find(GetParam().noticeHas), std::string::npos) << text;
}

const std::string kShipped = [] {
    std::ifstream in(runtime::testing::generatedFolder("launcher") / "content" / "Json" /
                     "categoryView.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
}();

const std::vector<std::string> kShippedNames = {"ossenby", "tarrowind", "velmora", "logo",
                                                "play1",   "play2",     "play3",   "moreGames"};

// The shipped layout followed by 800 more entries of one picture.
const std::string kOverlong = [] {
    std::string text = kShipped.substr(0, kShipped.rfind(']'));
    for (int i = 0; i < 800; ++i)
        text += R"(,{"name": "extra", "px": 0, "py": 0, "type": "g",
                     "url": "assets/category/play.png"})";
    return text + "]}";
}();

// What of it is built: the first entries, up to the launcher's bound.
const std::vector<std::string> kOverlongBuilt = [] {
    std::vector<std::string> names = kShippedNames;
    names.resize(launcher::BaseContenerView::kMaxEntries, "extra");
    return names;
}();

INSTANTIATE_TEST_SUITE_P(
    Launcher, BrokenLayout,
    ::testing::Values(
        Broken{"NoLayoutFile", std::nullopt, "Json/categoryView.txt", {}},
        Broken{"MalformedJson", std::string("{\"assets\": [ {\"name\": "), "malformed", {}},
        Broken{"NoEntries", std::string("{\"assets\": []}"), "empty or malformed", {}},
        Broken{"MissingPicture",
               replaced(kShipped, "assets/category/s2.png", "assets/category/gone.png"),
               "assets/category/gone.png did not load",
               {"ossenby", "velmora", "logo", "play1", "play2", "play3", "moreGames"}},
        Broken{"EntryWithoutPicture",
               replaced(kShipped, "\"url\": \"assets/category/s3.png\"",
                        "\"link\": \"assets/category/s3.png\""),
               "names no picture",
               {"ossenby", "tarrowind", "logo", "play1", "play2", "play3", "moreGames"}},
        Broken{"TooManyEntries", kOverlong, "holds 808 entries; only the first 128 are built",
               kOverlongBuilt}),
    [](const auto& info) { return std::string(info.param.what); });

// A game module that does not load: the tile comes back as it was and says so.
TEST_F(LauncherTest, GameThatDoesNotLoadLeavesItsTileReadyAndSaysSo) {
    const fs::path root =
        makePackage("NoGames", {"launcher.so", "libqvgameapi.so", "launcher", "assets", "Json"});
    openCategoryScreen();
    tapTile("velmora");
    harness->advance(40);
    EXPECT_FALSE(find("MainApp/Main"));
    EXPECT_TRUE(tile("play3")->visible());
    EXPECT_TRUE(tile("velmora")->colorTransform().isIdentity());
    EXPECT_NE(noticeText(*harness).find("velmora.so could not be started"), std::string::npos);
    harness->advance(600);
    tapTile("velmora");  // the tile takes taps again
    EXPECT_FALSE(tile("play3")->visible());
    pack.reset();
    harness->advance(1);
    dropPackage(root);
}

}  // namespace
}  // namespace launchertest
