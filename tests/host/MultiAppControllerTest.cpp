// The multi-mode controller: its delayed start, the picker's layout by stage size, a failed
// picker, starting a game from a tile, the return to the picker and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "MultiFixture.h"
#include "engagement/DailyLevelUpdater.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/module/ClassInfo.h"
#include "runtime/render/Renderer.h"
#include "runtime/storage/StorageRoots.h"
#include "services/QVGameDataAPI.h"
#include "testing/GoldenCheck.h"
#include "testing/TempDir.h"

namespace host::testing {
namespace {

// Covers the host in multi mode, from the delayed start of the picker to games that are started,
// quit or fail and give the stage back to it. Most tests supply the picker as a display tree
// through a source function, so the controller's logic runs without the picker module; one test
// loads the module itself. The source must be set after finishStartup() and before the start delay
// ends. MultiGameTest adds the steps that take a tile to a running game. Time is the manual
// clock's, so the expected moments are exact to the millisecond.
class MultiAppControllerTest : public MultiFixture {};

TEST_F(MultiAppControllerTest, PickerLoadsFiveHundredMillisecondsAfterStart) {
    startWith({{"mod", "multi"}, {"dbg", "true"}});
    finishStartup();
    // Set while the start timer is still running; when it ends, the controller asks this function
    // for the picker.
    multi().setPickerSource([] { return contractPicker(); });
    EXPECT_TRUE(consoleHas("starting wait timer"));
    // Until the picker is up the back key is the system's.
    EXPECT_FALSE(runtime::NativeApplication::instance()->notifyBackKey());
    // 499 ms and then 1 ms pin the delay from both sides: no loader just before 500 ms, one
    // exactly at it.
    harness_.advance(499);
    EXPECT_FALSE(multi().comboPickerLoader());
    harness_.advance(1);
    ASSERT_TRUE(multi().comboPickerLoader());
    EXPECT_EQ(harness_.stage().getChildIndex(multi().comboPickerLoader().get()), 0);
    // Without the "dup" setting no updater is made, and the picker does not wait for one.
    EXPECT_FALSE(multi().dailyLevelUpdater());
    EXPECT_TRUE(consoleHas("Stage scaling mode is:showAll"));
    // The loader is on the stage one step before its content is bound, hence the extra
    // millisecond.
    harness_.advance(1);
    EXPECT_TRUE(binding().comboPicker());
}

TEST_F(MultiAppControllerTest, WithDupThePickerWaitsForTheDailyLevelUpdater) {
    startWith({{"mod", "multi"}, {"dup", "true"}});
    finishStartup();
    bool updaterDone = false;
    // Runs at the moment the picker is requested, so it records whether the updater had finished
    // by then. A check after the fact could not tell the order.
    multi().setPickerSource([&] {
        updaterDone = multi().dailyLevelUpdater() && multi().dailyLevelUpdater()->finished();
        return contractPicker();
    });
    harness_.advance(MultiAppController::kStartDelayMs);
    ASSERT_TRUE(multi().dailyLevelUpdater());
    harness_.advance(10);  // the manifest fails without its server; the updater calls back
    ASSERT_TRUE(binding().comboPicker());
    EXPECT_TRUE(updaterDone);
}

// The offset is half the height that is lacking: (580 - 600) / 2 = -10, and (1004 - 1024) / 2 =
// -10 in portrait. With "csc" the scale fills the stage, 1280 / 1024 = 1.25 and 800 / 600 = 1.33,
// and "cox" is ignored. Without it "cox" and "coy" are the scales, and a missing one counts as 1.
TEST_F(MultiAppControllerTest, LayoutByStageSize) {
    struct Case {
        const char* name;
        // startW and startH are the stage size while the host starts; w and h are the size when
        // the picker is laid out.
        double startW, startH, w, h;
        Settings settings;
        double x, y, scaleX, scaleY;
        int yOffset;
        runtime::ScaleMode mode;
    };
    using M = runtime::ScaleMode;
    const std::vector<Case> cases = {
        {"1024x580 centres", 1024, 600, 1024, 580, {}, 0, -10, 1, 1, -10, M::ShowAll},
        {"1024x600 fits",
         1024,
         600,
         1024,
         600,
         {{"cox", "0.5"}, {"coy", "0.75"}},
         0,
         0,
         0.5,
         0.75,
         0,
         M::ShowAll},
        {"600x1004 centres", 600, 1024, 600, 1004, {}, 0, -10, 1, 1, -10, M::ShowAll},
        {"1024x768 exact fit", 1024, 768, 1024, 768, {}, 0, 0, 1, 1, 0, M::ExactFit},
        {"noScaleForced + csc",
         1280,
         800,
         1280,
         800,
         {{"stg", "noScaleForced"}, {"csc", "true"}, {"cox", "2"}},
         0,
         0,
         1.25,
         800.0 / 600,
         0,
         M::NoScale},
        {"noScaleForced without csc",
         1280,
         800,
         1280,
         800,
         {{"stg", "noScaleForced"}, {"cox", "2"}},
         0,
         0,
         2,
         1,
         0,
         M::NoScale},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stopHost();  // each case starts a host of its own
        harness_.stage().setSize(c.startW, c.startH);
        // All cases share one stage, and a case may leave it in another mode, such as ExactFit, so
        // the mode is put back before the next host starts.
        harness_.stage().setScaleMode(runtime::ScaleMode::ShowAll);
        Settings settings = c.settings;
        settings.emplace_back("dbg", "true");
        settings.emplace_back("mod", "multi");
        startWith(settings);
        finishStartup();
        multi().setPickerSource([] { return contractPicker(); });
        // Resized before the start delay ends, so the layout has to use the size at that moment
        // and not the one from start-up.
        harness_.stage().setSize(c.w, c.h);
        harness_.advance(MultiAppController::kStartDelayMs + 1);
        const auto& loader = multi().comboPickerLoader();
        ASSERT_TRUE(loader && binding().comboPicker());
        EXPECT_DOUBLE_EQ(loader->x(), c.x);
        EXPECT_DOUBLE_EQ(loader->y(), c.y);
        EXPECT_DOUBLE_EQ(loader->scaleX(), c.scaleX);
        // Compared with a tolerance because 800 / 600 has no exact floating-point value.
        EXPECT_NEAR(loader->scaleY(), c.scaleY, 1e-9);
        EXPECT_EQ(QVGameWrapper::ctx->yOffset, c.yOffset);
        EXPECT_EQ(harness_.stage().scaleMode(), c.mode);
        // The controller also remembers the mode, because a game may change the stage's and a quit
        // has to restore it.
        EXPECT_EQ(multi().pickerStageMode(), c.mode);
        if (c.yOffset != 0) {
            EXPECT_TRUE(consoleHas("Y offset to center content:-10"));
        }
    }
}

TEST_F(MultiAppControllerTest, APickerThatFailsToLoadIsLoggedAndShownAsAnError) {
    // A null picker stands for a load that failed.
    startMulti(nullptr);
    EXPECT_FALSE(binding().comboPicker());
    const auto notice = multi().pickerError();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->stage());
    EXPECT_TRUE(logged("[ERROR] could not load the game picker picker.so:"));
    runtime::Renderer renderer;
    runtime::Surface frame;
    renderer.renderStage(harness_.stage(), frame, true);
    // Text is compared loosely.
    runtime::testing::expectGolden(frame, "host/picker_load_error", runtime::testing::looseText());
}

TEST_F(MultiAppControllerTest, AMissingOrCorruptPickerModuleIsShownAsAnError) {
    // The picker module itself is loaded, from a package folder without a good one.
    struct PackageRoot {
        // Puts the package root back even when an assertion leaves the test early, so later tests
        // do not look in the temporary folder.
        ~PackageRoot() { runtime::setPackageRoot({}); }
    } restore;
    for (const bool corrupt : {false, true}) {
        SCOPED_TRACE(corrupt ? "corrupt" : "missing");
        stopHost();
        // No picker source is set here, so the controller goes on to load picker.so.
        startWith({{"mod", "multi"}});
        finishStartup();
        const auto folder = qvtest::makeTempDir("multi-package");
        if (corrupt) std::ofstream(folder / "picker.so") << "not a module";
        // Switched only after start-up, so the host itself starts from the normal package and just
        // the picker is missing or broken.
        runtime::setPackageRoot(folder);
        harness_.advance(MultiAppController::kStartDelayMs);
        // The load fails within these few milliseconds, after the start delay has passed.
        harness_.advance(5);
        EXPECT_FALSE(binding().comboPicker());
        ASSERT_TRUE(multi().pickerError());
        EXPECT_TRUE(multi().pickerError()->stage());
        EXPECT_TRUE(logged("[ERROR] could not load the game picker picker.so:"));
        runtime::setPackageRoot({});
        std::filesystem::remove_all(folder);
    }
}

// Adds what the tests with a hosted game share: the way from a tile to a finished handshake, and
// the check that the picker has returned.
class MultiGameTest : public MultiFixture {
  protected:
    // A tile starts the pack launcher, hosted as a game; through the splash to the handshake.
    void startGame() {
        // The tap only starts the splash. The steps after it load the splash module, let it play
        // out, then fetch the launcher and load it; apiProxy is set once that has worked.
        tapPicker("page_1/btn_loadgame_launcher");
        harness_.advance(1);
        harness_.advance(GameWrapper::SPLASH_DURATION);
        harness_.advance(1);
        harness_.advance(1);
        ASSERT_TRUE(gameHost().apiProxy) << hostLog();
    }
    // Being on the stage is not enough: the picker must be back at the bottom, index 0, where it
    // stood at first.
    bool pickerBack() {
        return multi().pickerOnStage() &&
               harness_.stage().getChildIndex(multi().comboPickerLoader().get()) == 0;
    }
};

TEST_F(MultiGameTest, ATileStartsItsGameAndHidesThePickerAQuitBringsItBack) {
    startMulti(contractPicker(), {{"dbg", "true"}});
    ASSERT_TRUE(bound("page_1/btn_loadgame_launcher"));
    tapPicker("page_1/btn_loadgame_launcher");
    // The module name is the part of the button's name after "btn_loadgame_", with ".so" added.
    EXPECT_EQ(gameHost().gameURL, "launcher.so");
    EXPECT_TRUE(gameHost().showingSplash);
    // The picker goes away at the tap, before it is known whether the game will load.
    EXPECT_FALSE(multi().pickerOnStage());
    EXPECT_TRUE(logged("hiding picker"));
    harness_.advance(1);
    harness_.advance(GameWrapper::SPLASH_DURATION);
    harness_.advance(2);
    ASSERT_TRUE(gameHost().apiProxy);

    // The game may change the stage's mode; the quit restores the picker's.
    harness_.stage().setScaleMode(runtime::ScaleMode::NoBorder);
    gameHost().onGameApiEvent("qvRequestQuitGame", "com.quillvane.corvale", {});
    EXPECT_FALSE(gameHost().gameLoader);
    EXPECT_TRUE(pickerBack());
    EXPECT_EQ(harness_.stage().scaleMode(), runtime::ScaleMode::ShowAll);
    EXPECT_FALSE(runtime::NativeApplication::instance()->exitRequested());
    // The order matters: the game's mode is logged, the game quits, the picker's mode is restored,
    // and only then is the picker shown. Other lines may come between.
    EXPECT_TRUE(inOrder(
        consoleLines(),
        {"MultiAppController.onGameQuit stage scaling mode is:noBorder",
         "Stage scaleX:1  Stage scaleY:1", "quitGame",
         "MultiAppController.onGameQuit after restoring stage it is:showAll", "showing picker"}));

    // Again: the picker is loaded once and comes back each time.
    const auto loader = multi().comboPickerLoader();
    startGame();
    gameHost().onGameApiEvent("qvRequestQuitGame", "com.quillvane.corvale", {});
    // The same loader as before the second game, so the picker was kept and not loaded again.
    EXPECT_EQ(multi().comboPickerLoader(), loader);
    EXPECT_TRUE(pickerBack());
}

// Three ways to fail: no such module file, a module without a bridge class, and a bridge class
// without the handshake method. Each must end with the loader gone and the picker back.
TEST_F(MultiGameTest, AGameThatDoesNotLoadBringsThePickerBack) {
    struct Case {
        const char* module;
        const char* error;
    };
    for (const Case c :
         {Case{"nosuchgame", "[ERROR] could not load game:"},
          Case{"qvTestStage", "[ERROR] could not load game:it has no bridge class"},
          Case{"qvTestNoHandshake",
               "[ERROR] could not load game:its bridge class has no __containerReady"}}) {
        SCOPED_TRACE(c.module);
        stopHost();  // each case starts a host of its own
        const std::string tile = std::string("btn_loadgame_") + c.module;
        // The smallest picker that will do: one page with one tile, named after the case's module.
        startMulti(group("picker", {group("page_1", {box(tile)})}));
        tapPicker("page_1/" + tile);
        // The tile is bound and hides the picker even for a module that does not exist, so it is
        // the failure itself that must bring the picker back.
        EXPECT_FALSE(multi().pickerOnStage());
        harness_.advance(1);
        harness_.advance(GameWrapper::SPLASH_DURATION);
        harness_.advance(2);
        EXPECT_TRUE(logged(c.error)) << hostLog();
        EXPECT_FALSE(gameHost().gameLoader);
        EXPECT_TRUE(pickerBack());
    }
}

TEST_F(MultiGameTest, AGameModuleThatIsNotPackagedIsNotBound) {
    // A name that climbs out of the package and an absolute one get no binding, while a subfolder
    // of the package is allowed.
    startMulti(group("picker", {group("page_1", {box("btn_loadgame_../../etc/evil"),
                                                 box("btn_loadgame_/abs/evil"),
                                                 box("btn_loadgame_games/velmora")})}));
    EXPECT_FALSE(bound("page_1/btn_loadgame_../../etc/evil"));
    EXPECT_FALSE(bound("page_1/btn_loadgame_/abs/evil"));
    EXPECT_TRUE(bound("page_1/btn_loadgame_games/velmora"));
    EXPECT_TRUE(logged("Error: the module name ../../etc/evil.so is not a file of the package"));
}

// Each row tells who deals with the key: "prevented" means the host took it, so the system's own
// action must not run, and "quits" means the game ends and the picker returns. A game keeps the
// key only if its bridge class has the flag set to true; false and no flag at all both quit it.
TEST_F(MultiGameTest, BackKey) {
    enum class Game { None, Loading, FlagTrue, FlagFalse, NoFlag };
    struct Case {
        const char* name;
        Game game;
        bool moreGames;
        bool prevented;
        bool quits;
    };
    const std::vector<Case> cases = {
        {"picker shown", Game::None, false, false, false},
        {"more games over the picker", Game::None, true, true, false},
        {"game behind its splash", Game::Loading, false, true, true},
        {"game handles the key", Game::FlagTrue, false, true, false},
        {"game does not handle the key", Game::FlagFalse, false, true, true},
        {"bridge without the flag", Game::NoFlag, false, true, true},
    };
    const auto app = runtime::NativeApplication::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stopHost();  // each case starts a host of its own
        startMulti(contractPicker());
        bool systemBack = false;
        // Runs only when nobody takes the key, so it should be the exact opposite of "prevented".
        app->setDefaultBackAction([&] { systemBack = true; });
        // Set to a known value first, so that the check below shows that the back key leaves it
        // alone.
        app->setSystemIdleMode(runtime::SystemIdleMode::KEEP_AWAKE);
        std::vector<std::string> toGame;
        runtime::LogCapture logs;
        // Just the tap, with no time passing, so the key arrives while the game is still behind
        // its splash.
        if (c.game == Game::Loading) tapPicker("page_1/btn_loadgame_launcher");
        if (c.game == Game::FlagTrue || c.game == Game::FlagFalse || c.game == Game::NoFlag) {
            startGame();
            gameHost().apiProxy->apiClass->setStatic("gameHandlesBackButton",
                                                     c.game == Game::FlagTrue);
        }
        if (c.game == Game::NoFlag) {
            // A bridge class of an older bridge: no back-key flag.
            auto old = runtime::ClassInfo::create(GameWrapper::API_CLASS_NAME);
            // Keeps the first argument, the message's name, of everything the host sends to this
            // bridge.
            old->defineStaticMethod("__onContainerMessage", [&](const runtime::ValueList& a) {
                toGame.push_back(a.at(0).toString());
                return runtime::Value();
            });
            // Replaces the real bridge, and with it the flag set above, after the handshake is
            // done.
            gameHost().apiProxy = std::make_shared<ApiProxy>(old, runtime::Value());
        }
        if (c.moreGames) multi().showMoreGames();
        const bool prevented = app->notifyBackKey();
        EXPECT_EQ(prevented, c.prevented);
        EXPECT_EQ(systemBack, !c.prevented);
        EXPECT_EQ(app->systemIdleMode(), runtime::SystemIdleMode::KEEP_AWAKE);
        // Holds for every row, but it is the one that opened the page where it proves that the key
        // closed it.
        EXPECT_FALSE(multi().showingMoreGames());
        if (c.quits) {
            EXPECT_FALSE(gameHost().gameLoader);
            EXPECT_FALSE(gameHost().showingSplash);
            EXPECT_TRUE(pickerBack());
            // Goes past the end of the splash: a load still pending from the quit game would show
            // itself here.
            harness_.advance(GameWrapper::SPLASH_DURATION + 10);
            EXPECT_FALSE(gameHost().gameLoader) << "the quit game loaded late";
        }
        if (c.game == Game::FlagTrue) {
            EXPECT_TRUE(gameHost().apiProxy);
            // The game stays loaded and is told of the key, so that it can act on it itself.
            EXPECT_TRUE(logs.contains("on container message:qvUserPressedBackButton"));
        }
        if (c.game == Game::NoFlag) {
            // Without the flag the game is not offered the key; the one message it gets says that
            // it is quitting.
            EXPECT_EQ(toGame, std::vector<std::string>{"qvwGameQuitting"});
        }
    }
}

TEST_F(MultiGameTest, AGameQuitByTheBackKeyGetsItsStatThirtyTwoBeforeThePickerReturns) {
    startMulti(contractPicker());
    // Starts as true so that the check below also fails if no stat 32 is sent at all.
    bool pickerAtStat = true;
    captureStats([&](const std::string& line) {
        // Looks at the stage while the statistic is being sent, which is the only moment that
        // shows the order of the two.
        if (line.rfind("32 ", 0) == 0) pickerAtStat = multi().pickerOnStage();
    });
    startGame();
    gameHost().apiProxy->apiClass->setStatic("gameHandlesBackButton", false);
    // From here on statistics go under the game's own id, and the playing time counts from this
    // event.
    gameHost().onGameApiEvent("qvGameReady", "com.quillvane.velmora", {});
    EXPECT_EQ(services::QVGameDataAPI::gameId(), "com.quillvane.velmora");
    harness_.advance(3000);
    EXPECT_TRUE(runtime::NativeApplication::instance()->notifyBackKey());
    // The data is the game's id and the seconds played: 3000 ms on the clock give 3.
    EXPECT_TRUE(statSent("32 com.quillvane.velmora,3"));
    EXPECT_FALSE(pickerAtStat);
    EXPECT_TRUE(pickerBack());
    // Once the game has quit, the client is back on the host's application id.
    EXPECT_EQ(services::QVGameDataAPI::gameId(), "com.test.app");
}

TEST_F(MultiGameTest, MoreGamesHidesTheNewsFeedAndClosingShowsItAgain) {
    startMulti(contractPicker());
    tapPicker("page_1/btn_showpage_2");
    const auto reviews = binding().reviews();
    ASSERT_EQ(reviews.size(), 1u);
    // The news feed's view; the more-games page makes one of its own.
    const auto feed = runtime::FakeWebViewBackend::last();
    feed->completeLoad();
    EXPECT_TRUE(feed->shown());
    for (const char* button :
         {"page_2/btn_moregames", "page_2/btn_moregamescategory_hiddenobject"}) {
        SCOPED_TRACE(button);
        tapPicker(button);
        EXPECT_TRUE(multi().showingMoreGames());
        EXPECT_FALSE(feed->shown());
        // Wanting the review and showing its view are separate: the page hides the view but keeps
        // the wish, which is how closing knows to bring it back.
        EXPECT_TRUE(binding().showingReview());  // still wanted
        multi().closeMoreGames();
        EXPECT_TRUE(feed->shown());
    }
    // Closed while a game runs: the panel waits for the picker.
    multi().hidePicker();
    multi().showMoreGames();
    multi().closeMoreGames();
    // Closing the page alone does not show the feed while the picker is hidden, or it would lie
    // over the running game.
    EXPECT_FALSE(feed->shown());
    multi().showPicker();
    EXPECT_TRUE(feed->shown());
}

}  // namespace
}  // namespace host::testing
