// Each game played headless through its flow in its real module: a new arcade run, a scene
// play to its end with its point summary, the map's marks and locks, the record kept across
// a restart, time-up and play again, and the story's chapters; each run checks what the host
// saw: game states, log lines and interstitial requests, in order.
#include "FlowRunFixture.h"
#include "runtime/storage/AtomicFile.h"
#include "runtime/storage/SharedStore.h"

namespace gamestest {
namespace {

const std::vector<FlowGame> kFlowGames = {
    {"velmora", true, false, 3, 4, 462},
    {"tarrowind", true, false, 4, 4, 476},
    {"ossenby", false, true, 3, 0, 430},
};

TEST_P(FlowRun, ArcadeScenePlayToTheMapWithItsMarks) {
    open(GetParam().name);
    picture("menu");
    newArcadeRun("Normal");
    ASSERT_TRUE(has("Mapa"));
    picture("map_new");
    EXPECT_TRUE(shown("Mapa/ho1"));
    EXPECT_TRUE(has("Mapa/ho2"));
    if (!GetParam().boxes) {
        EXPECT_FALSE(shown("Mapa/ho2"));  // closed scenes are hidden
    }

    enter("ho1", "ByPicture");
    ASSERT_TRUE(scene()) << "no scene play";
    EXPECT_FALSE(has("Mapa"));
    picture("scene");
    findEverything();
    ASSERT_TRUE(has("PointSummary"));
    picture("summary_counting");
    harness->advance(8000);
    picture("summary_counted");
    const std::size_t adsAtSummary = ads();
    EXPECT_EQ(adsAtSummary, GetParam().boxes ? 0u : 1u);
    closeSummary();
    ASSERT_TRUE(has("Mapa"));
    picture("map_after");
    EXPECT_EQ(ads(), 1u);
    EXPECT_TRUE(shown("Mapa/ho2"));  // the next scene is open
    EXPECT_FALSE(GetParam().boxes ? false : shown("Mapa/ho3"));
    EXPECT_TRUE(has(GetParam().boxes ? "Mapa/green" : "Mapa/i_picture_green"));
    if (!GetParam().boxes) {
        EXPECT_TRUE(has("Mapa/i_shape_gray"));  // locked by the scene before
    }

    const std::vector<std::string> expected{"main_menu", "level_select", "playing", "level_end",
                                            "level_select"};
    EXPECT_EQ(states(), expected);
    std::vector<std::string> lines;
    for (const auto& l : logs())
        if (l.rfind("reportGameState", 0) == 0 || l == "show3rdPartyAd()") lines.push_back(l);
    std::vector<std::string> order{
        "reportGameState -> GAMESTATE_MAIN_MENU", "reportGameState -> GAMESTATE_LEVEL_SELECT",
        "reportGameState -> GAMESTATE_PLAYING", "reportGameState -> GAMESTATE_LEVEL_END"};
    if (!GetParam().boxes) order.push_back("show3rdPartyAd()");
    order.push_back("reportGameState -> GAMESTATE_LEVEL_SELECT");
    if (GetParam().boxes) order.push_back("show3rdPartyAd()");
    EXPECT_EQ(lines, order);
}

TEST_P(FlowRun, ContinueAfterARestartKeepsTheProgress) {
    open(GetParam().name);
    newArcadeRun("Casual");
    enter("ho1", "ByWord");
    findEverything();
    closeSummary();
    ASSERT_TRUE(has("Mapa"));

    tap("Mapa/menu");
    harness->advance(40);
    tap("Menu/4");  // quit
    harness->advance(100);
    restart();
    open(GetParam().name);
    continueArcadeRun();
    ASSERT_TRUE(has("Mapa"));
    EXPECT_TRUE(has(GetParam().boxes ? "Mapa/green" : "Mapa/i_word_green"));
    EXPECT_TRUE(shown("Mapa/ho2"));
}

// The save at the end of a scene play fails (a full disk for a moment): the progress is
// written at the next chance, so the next run on the device still finds it.
TEST_P(FlowRun, ProgressOfAFailedSaveIsWrittenAtTheNextChance) {
    const auto failWrites = [] {
        runtime::setWriteFailureHook([](runtime::WriteStage) { return true; });
    };
    struct Unhook {
        ~Unhook() { runtime::setWriteFailureHook({}); }
    } unhook;
    for (const std::string chance : {"host pause", "menu quit", "host quit"}) {
        SCOPED_TRACE(chance);
        restart();
        open(GetParam().name);
        newArcadeRun("Casual");
        enter("ho1", "ByWord");
        failWrites();
        findEverything();
        closeSummary();
        ASSERT_TRUE(has("Mapa"));
        runtime::setWriteFailureHook({});
        if (chance == "host pause") {
            stage->pauseGame();
            failWrites();  // the quit cannot write it any more
        } else if (chance == "menu quit") {
            tap("Mapa/menu");
            harness->advance(40);
            tap("Menu/4");
            harness->advance(100);
        }
        restart();  // the host quits
        runtime::setWriteFailureHook({});
        runtime::SharedStore::resetForTests();  // a new run reads the device
        open(GetParam().name);
        continueArcadeRun();
        EXPECT_TRUE(has(GetParam().boxes ? "Mapa/green" : "Mapa/i_word_green"));
    }
}

TEST_P(FlowRun, TimeUpThenPlayAgain) {
    open(GetParam().name);
    newArcadeRun("Expert");  // locked: no record with the finished flag
    EXPECT_FALSE(has("Mapa"));
    tap(GetParam().story ? "DifficultLevelScreen/Normal" : "Menu/MsgBox/Normal");
    harness->advance(40);
    enter("ho1", "BySilhouete");
    ASSERT_TRUE(scene());
    harness->advance(200);
    closeTips();
    harness->advance(63000);
    const std::string timeUp = GetParam().boxes ? "MsgBox" : "TimeUpScreen";
    ASSERT_TRUE(has(timeUp));
    picture("time_up");
    tap(timeUp + "/PlayAgain");
    harness->advance(100);
    EXPECT_FALSE(has(timeUp + "/PlayAgain"));
    EXPECT_TRUE(scene());
    EXPECT_EQ(count(states(), "playing"), 2u);
    EXPECT_EQ(count(states(), "level_end"), 0u);
}

TEST_P(FlowRun, MapButtonAndBackIntoTheRunningScene) {
    open(GetParam().name);
    newArcadeRun("Normal");
    enter("ho1", "ByPicture");
    harness->advance(200);
    closeTips();
    tap(GetParam().boxes ? "PanelHo/menu_btn" : "PanelHo/map_btn");
    harness->advance(40);
    ASSERT_TRUE(has("Mapa"));
    harness->advance(70000);  // the countdown stands still under the map
    EXPECT_FALSE(has(GetParam().boxes ? "MsgBox" : "TimeUpScreen"));
    tap("Mapa/ho1");
    harness->advance(40);
    EXPECT_FALSE(has("Mapa"));
    EXPECT_TRUE(scene());
    EXPECT_EQ(count(states(), "playing"), 1u);
}

// A scene play left for the menu keeps its countdown stopped there: no time-up over the menu.
TEST_P(FlowRun, NoTimeUpOverTheMenu) {
    open(GetParam().name);
    newArcadeRun("Normal");
    enter("ho1", "ByPicture");
    harness->advance(200);
    closeTips();
    if (GetParam().boxes) {
        tap("PanelHo/menu_btn");  // game C: the map, then its way to the menu
        harness->advance(40);
        tap("Mapa/menu");
    } else {
        tap(GetParam().name == "velmora" ? "PanelHo/menu_btn_arcade" : "PanelHo/menu_btn");
    }
    harness->advance(40);
    ASSERT_TRUE(has("Menu"));
    harness->advance(70000);
    EXPECT_FALSE(has(GetParam().boxes ? "MsgBox/PlayAgain" : "TimeUpScreen"));
    EXPECT_TRUE(scene());  // still under the menu
    if (!GetParam().boxes) return;
    tap("Menu/0");  // game C: Continue goes back into the scene play
    harness->advance(40);
    tap("Menu/MsgBox/Continue");
    harness->advance(40);
    EXPECT_FALSE(has("Menu"));
    EXPECT_TRUE(scene());
    harness->advance(70000);  // its countdown runs again
    EXPECT_TRUE(has("MsgBox/PlayAgain"));
}

TEST_P(FlowRun, StoryChaptersInOrder) {
    if (!GetParam().story) GTEST_SKIP() << "no story";
    open(GetParam().name);
    tap("Menu/0");
    harness->advance(40);
    tap("GameModeScreen/StoryMode");
    harness->advance(1800);
    ASSERT_TRUE(shown("BaseCutScene"));
    picture("cut_scene");
    for (int line = 0; line < GetParam().firstLines; ++line) {
        tap("BaseCutScene/0");
        harness->advance(100);
    }
    ASSERT_TRUE(scene());
    EXPECT_FALSE(shown("BaseCutScene"));
    findEverything();
    harness->advance(1800);
    EXPECT_TRUE(shown("BaseCutScene"));  // the next chapter
    picture("cut_scene_2");
    EXPECT_FALSE(scene());
    EXPECT_EQ(ads(), 1u);
    EXPECT_EQ(states(), (std::vector<std::string>{"main_menu", "playing", "level_end"}));
}

INSTANTIATE_TEST_SUITE_P(Games, FlowRun, ::testing::ValuesIn(kFlowGames),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace gamestest
