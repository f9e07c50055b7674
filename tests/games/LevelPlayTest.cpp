// Each game's test level played headless in its real module under the stand-in launcher:
// opened by the player's option, every item found to the finish, the time run out once, and
// the hint, zoom and take seen on pictures of the play.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/render/Snapshot.h"
#include "runtime/time/Random.h"
#include "testing/GoldenCheck.h"
#include "testing/TestOutput.h"

namespace gamestest {
namespace {

class LevelPlay : public GameRunTest, public ::testing::WithParamInterface<const char*> {
  protected:
    // The level is the module's object: let it go before the module unloads.
    void TearDown() override {
        level.reset();
        GameRunTest::TearDown();
    }
    // Opens the game and then its test level with a choice.
    void openLevel(const char* mode, const char* search, const char* difficulty) {
        open(GetParam());
        const auto opened = stage->callGameStatic("com.quillvane.engine.TestLevel", "open",
                                                  {mode, search, difficulty});
        ASSERT_TRUE(opened && opened->toBool());
        level = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(find("testLevel"));
        ASSERT_TRUE(level);
        level->addEventListener("SCENE_FINISHED", [this](runtime::Event&) { ++finished; });
        level->addEventListener("time_end", [this](runtime::Event&) { ++timeUps; });
    }
    // The items that take the pointer now.
    std::vector<std::shared_ptr<runtime::DisplayObject>> clickable() const {
        std::vector<std::shared_ptr<runtime::DisplayObject>> items;
        for (const auto& child : level->children())
            if (child->name().find("_item_") != std::string::npos && child->mouseEnabled() &&
                child->visible())
                items.push_back(child);
        return items;
    }
    // Taps every item that takes the pointer, then lets the takes end; until none is left.
    void findEverything() {
        for (int round = 0; round < 20 && finished == 0; ++round) {
            const auto items = clickable();
            if (items.empty()) break;
            for (const auto& item : items) {
                harness->advance(100);
                harness->tap(runtime::testing::StageHarness::centreOf(*item));
            }
            harness->advance(2100);
        }
    }
    // Pictures of the play, to look at, in the build's test output.
    void picture(const std::string& name) {
        const auto folder = runtime::testing::testOutputFolder("games/level-pictures");
        std::filesystem::create_directories(folder);
        const auto path = folder / (std::string(GetParam()) + "_" + name + ".png");
        EXPECT_TRUE(runtime::snapshot(harness->stage(), 1024, 600).writePng(path));
    }

    std::shared_ptr<runtime::DisplayObjectContainer> level;
    int finished = 0;
    int timeUps = 0;
};

TEST_P(LevelPlay, EveryItemFoundFinishesTheLevel) {
    openLevel("arcade", "images", "casual");
    picture("start");
    findEverything();
    harness->advance(2000);
    EXPECT_EQ(finished, 1);
    picture("finished");
    harness->advance(2500);  // the player's test level plays again
    EXPECT_TRUE(find("testLevel"));
    EXPECT_NE(find("testLevel"), level);
}

TEST_P(LevelPlay, TimeRunsOutOnce) {
    openLevel("arcade", "words", "expert");
    harness->advance(31000);
    EXPECT_EQ(timeUps, 0);
    harness->advance(1000);
    EXPECT_EQ(timeUps, 1);
    picture("time_up");
    harness->advance(1500);
    EXPECT_EQ(timeUps, 1);
}

TEST_P(LevelPlay, ZoomHintAndTakeOnScreen) {
    runtime::seedRandom(11);  // the first clickable item must be one the zoomed view shows
    openLevel("arcade", "shapes", "normal");
    harness->doubleTap(6, 6);
    harness->advance(600);
    picture("zoomed_tip");
    harness->tap(512, 300);  // closes the drag tip
    harness->advance(600);
    const auto hint = find("PanelHo/hint_btn");
    ASSERT_TRUE(hint);
    harness->tap(runtime::testing::StageHarness::centreOf(*hint));
    harness->advance(500);
    picture("hint");
    harness->advance(1500);
    const auto items = clickable();
    ASSERT_FALSE(items.empty());
    harness->tap(runtime::testing::StageHarness::centreOf(*items.front()));
    harness->advance(1000);
    picture("take");
    harness->advance(1500);
    EXPECT_EQ(level->getChildByName(items.front()->name()), nullptr);
}

TEST_P(LevelPlay, FirstFrameMatchesTheGolden) {
    runtime::seedRandom(11);  // game B draws its items in a random order
    openLevel("arcade", "images", "normal");
    harness->advance(100);
    runtime::testing::expectGolden(runtime::snapshot(harness->stage(), 1024, 600),
                                   "games/" + std::string(GetParam()) + "_level",
                                   {.tolerance = 24, .maxDifferingFraction = 0.01});
}

TEST_P(LevelPlay, MapButtonLeavesTheClockRunning) {
    openLevel("arcade", "images", "expert");
    const auto map =
        find(std::string(GetParam()) == "ossenby" ? "PanelHo/menu_btn" : "PanelHo/map_btn");
    ASSERT_TRUE(map);
    harness->tap(runtime::testing::StageHarness::centreOf(*map));
    harness->advance(32000);
    EXPECT_EQ(timeUps, 1);
}

INSTANTIATE_TEST_SUITE_P(Games, LevelPlay, ::testing::Values("velmora", "tarrowind", "ossenby"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace gamestest
