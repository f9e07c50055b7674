// The single-mode app controller over the hosted pack launcher: pause and resume, the
// tap-to-resume sheet, the back key, the more-games page, game states and quitting.
#include <gtest/gtest.h>

#include <algorithm>

#include "HostingFixture.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/core/Log.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/module/ClassInfo.h"
#include "runtime/render/Renderer.h"
#include "testing/GoldenCheck.h"

namespace host::testing {
namespace {

// Drives the controller with the application's own notices (activate, deactivate, back key) and
// with requests from the launcher, and reads the outcome mainly from the log. The real launcher is
// loaded, so a container message counts as sent when its bridge reports it. Time moves only when a
// test advances the harness, which lets the resume delay be checked to the millisecond. Each test
// starts the host itself, because the launch settings decide which behaviour applies. Tests that
// start it several times take the old wrapper off the stage and reset the host's statics in
// between.
class AppControllerTest : public HostingFixture {
  protected:
    // Container messages as the launcher's bridge reports them.
    std::size_t messages(const std::string& type) const {
        // The slash closes the message type, so a type that is only the beginning of a longer one
        // does not match. For qvwGamePausing the text searched for is "on container
        // message:qvwGamePausing/".
        const std::string line = "on container message:" + type + "/";
        return static_cast<std::size_t>(std::count_if(
            logs_.lines().begin(), logs_.lines().end(),
            [&](const runtime::LogLine& l) { return l.message.find(line) != std::string::npos; }));
    }
    // Sets the flag on the loaded module's own API class, so it needs a started pack and must be
    // set again after each new start.
    void setBackFlag(bool handles) {
        ASSERT_TRUE(gameHost().apiProxy);
        gameHost().apiProxy->apiClass->setStatic("gameHandlesBackButton", handles);
    }
    runtime::LogCapture logs_;
    std::shared_ptr<runtime::NativeApplication> app_ = runtime::NativeApplication::instance();
};

TEST_F(AppControllerTest, DeactivationPausesOnceAndActivationResumesAfterItsDelay) {
    startPack();
    app_->notifyActivate();  // the notice right after start-up sends nothing
    // Longer than the 250 ms resume delay, so a count of zero means that no resume was waiting.
    harness_.advance(300);
    EXPECT_EQ(messages("qvwGameResumed"), 0u);

    app_->notifyDeactivate();
    // The second notice finds the host already paused and must not send another message.
    app_->notifyDeactivate();
    EXPECT_EQ(messages("qvwGamePausing"), 1u);
    EXPECT_FALSE(controller().isStageActive());
    EXPECT_TRUE(hostServices().checkForPackages);
    EXPECT_TRUE(logged("sending pause command to game"));
    EXPECT_TRUE(logged("API log:pause"));  // the launcher heard it

    app_->notifyActivate();
    // 249 ms is just short of the delay and one more reaches it, which pins the delay at exactly
    // 250 ms.
    harness_.advance(249);
    EXPECT_EQ(messages("qvwGameResumed"), 0u);
    harness_.advance(1);
    EXPECT_EQ(messages("qvwGameResumed"), 1u);
    EXPECT_TRUE(logged("API log:resume"));
}

TEST_F(AppControllerTest, DeactivationWithinTheResumeDelayCancelsTheResume) {
    startPack();
    app_->notifyDeactivate();
    app_->notifyActivate();
    // Only 100 of the 250 ms have passed, so the resume is still pending when the next
    // deactivation arrives.
    harness_.advance(100);
    app_->notifyDeactivate();
    // Far beyond the delay; a resume that had merely been postponed would show up here.
    harness_.advance(1000);
    EXPECT_EQ(messages("qvwGameResumed"), 0u);
    // Two pauses: the activation in between ended the first one, although its resume message was
    // never sent.
    EXPECT_EQ(messages("qvwGamePausing"), 2u);
    EXPECT_FALSE(controller().resumePending());
}

TEST_F(AppControllerTest, TapToResumeSheetResumesOnlyOnItsTap) {
    startPack({{"tap", "true"}});
    app_->notifyDeactivate();
    app_->notifyActivate();
    // Twice the normal delay, to show that with the sheet up time alone does not resume the game.
    harness_.advance(500);
    EXPECT_EQ(messages("qvwGameResumed"), 0u);
    const auto sheet = controller().resumeOverlaySprite();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(sheet->stage());
    // The sheet covers the whole stage, so a tap anywhere on it counts.
    EXPECT_EQ(sheet->width(), 1024);
    EXPECT_EQ(sheet->height(), 600);
    EXPECT_TRUE(logged("showing 'tap to resume' overlay"));
    {
        runtime::Renderer renderer;
        runtime::Surface frame;
        renderer.renderStage(harness_.stage(), frame, true);
        runtime::testing::expectGolden(frame, "host/tap_to_resume", runtime::testing::looseText());
    }
    // Again while it is up: the same sheet, a second pause.
    app_->notifyDeactivate();
    app_->notifyActivate();
    EXPECT_EQ(controller().resumeOverlaySprite(), sheet);
    EXPECT_EQ(messages("qvwGamePausing"), 2u);
    // The tap resumes at once, without any time passing.
    harness_.tap(300, 300);
    EXPECT_EQ(messages("qvwGameResumed"), 1u);
    EXPECT_FALSE(sheet->stage());
    // Looks for a delayed resume left over from the activations, which would raise the count to
    // two.
    harness_.advance(500);
    EXPECT_EQ(messages("qvwGameResumed"), 1u);
}

TEST_F(AppControllerTest, TapToResumeUnderNoScaleForcedResumesAfterTheDelay) {
    // With this stage setting the tap setting has no effect: no sheet is made and the ordinary 250
    // ms delay applies.
    startPack({{"tap", "true"}, {"stg", "noScaleForced"}});
    app_->notifyDeactivate();
    app_->notifyActivate();
    harness_.advance(250);
    EXPECT_EQ(messages("qvwGameResumed"), 1u);
    EXPECT_FALSE(controller().resumeOverlaySprite());
}

TEST_F(AppControllerTest, BackKey) {
    // The field prevented tells whether the host keeps the key from the system's default action;
    // message is the container message expected, or null when there is none to look for.
    struct Case {
        const char* name;
        bool moreGames;
        bool flag;
        bool prevented;
        const char* message;
    };
    for (const Case c : {Case{"flag false", false, false, false, nullptr},
                         Case{"flag true", false, true, true, "qvUserPressedBackButton"},
                         Case{"more games open", true, true, true, "qvwMoreGamesDismissed"}}) {
        SCOPED_TRACE(c.name);
        // From the second case on, the host of the case before must go first: off the stage, then
        // released, then its statics reset.
        if (wrapper_) {
            wrapper_->parent()->removeChild(wrapper_);
            wrapper_.reset();
            resetHostStatics();
        }
        startPack();
        bool systemBack = false;
        app_->setDefaultBackAction([&] { systemBack = true; });
        // Set to the opposite of what the unhandled key leaves behind, so that NORMAL further down
        // proves a change.
        app_->setSystemIdleMode(runtime::SystemIdleMode::KEEP_AWAKE);
        setBackFlag(c.flag);
        if (c.moreGames) controller().showMoreGames();
        // Opening the more-games page has logged messages of its own; the counts should start at
        // the key press.
        logs_.clear();
        const bool prevented = app_->notifyBackKey();
        EXPECT_EQ(prevented, c.prevented);
        // The default action must run exactly when the key was not prevented, never in addition to
        // the host's own handling.
        EXPECT_EQ(systemBack, !c.prevented);
        if (c.message) {
            EXPECT_EQ(messages(c.message), 1u);
        }
        // An open page takes the key before the game does: the page closes, and the game hears
        // nothing of the key although its flag is set.
        if (c.moreGames) {
            EXPECT_FALSE(controller().showingMoreGames());
            EXPECT_EQ(messages("qvUserPressedBackButton"), 0u);
        }
        if (!c.prevented) {
            EXPECT_EQ(app_->systemIdleMode(), runtime::SystemIdleMode::NORMAL);
        }
    }
}

TEST_F(AppControllerTest, SimulatedBackButtonRunsTheBackKeyHandling) {
    startPack();
    setBackFlag(true);
    controller().simulateBackButton();
    EXPECT_EQ(messages("qvUserPressedBackButton"), 1u);
    EXPECT_TRUE(
        logged("Simulating Device Back Button.  Your game must set a flag in the API in "
               "order to get this event."));
}

TEST_F(AppControllerTest, MoreGamesOpensOnceAndClosesOnce) {
    startPack({{"dbg", "true"}});
    controller().showMoreGames();
    const auto page = controller().moreGamesShim();
    ASSERT_TRUE(page);
    controller().showMoreGames();  // already showing: nothing
    EXPECT_EQ(controller().moreGamesShim(), page);
    EXPECT_EQ(messages("qvwMoreGamesShowing"), 1u);
    controller().closeMoreGames();
    controller().closeMoreGames();  // none showing: nothing
    EXPECT_EQ(messages("qvwMoreGamesDismissed"), 1u);
    EXPECT_FALSE(page->stage());
    const auto lines = consoleLines();
    EXPECT_TRUE(inOrder(lines, {"Game state is:more_games", "Game state is:main_menu"}));
    // One main_menu line for two calls shows that the second close did not report a state either.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Game state is:main_menu"), 1);
}

TEST_F(AppControllerTest, WithHualeTheNetworksScreenComesFirstAndOursOnlyWhenItFails) {
    // Answers means the network takes the call, Fails that the extension is there but its call
    // fails, and Absent that no extension is installed.
    enum class Sdk { Answers, Fails, Absent };
    struct Case {
        const char* name;
        Sdk sdk;
        bool ownPage;
    };
    for (const Case c : {Case{"network answers", Sdk::Answers, false},
                         Case{"network call fails", Sdk::Fails, true},
                         Case{"no network on the device", Sdk::Absent, true}}) {
        SCOPED_TRACE(c.name);
        if (wrapper_) {
            wrapper_->parent()->removeChild(wrapper_);
            wrapper_.reset();
            resetHostStatics();
        }
        // Stays null in the Absent case, so it is used only behind a check. The extension and its
        // failure are arranged before the start, so the host meets them from the beginning.
        std::shared_ptr<runtime::FakeExtension> sdk;
        if (c.sdk != Sdk::Absent) sdk = runtime::FakeExtension::install("com.adnetwork.huale");
        if (c.sdk == Sdk::Fails) sdk->fail("showMoreGame", "not signed in");
        startPack({{"dbg", "true"}, {"hua", ""}});
        logs_.clear();
        gameHost().onGameApiEvent("qvRequestShowMoreGames", "com.quillvane.corvale", {});
        // In the failing case too the network is asked once before the host's own page opens.
        if (sdk) {
            EXPECT_EQ(sdk->callCount("showMoreGame"), 1);
        }
        // The page, its message, the fallback line and the game state go together: all four
        // appear, or none does.
        EXPECT_EQ(controller().showingMoreGames(), c.ownPage);
        EXPECT_EQ(messages("qvwMoreGamesShowing"), c.ownPage ? 1u : 0u);
        EXPECT_EQ(consoleHas("Hua not active.  Showing regular more games."), c.ownPage);
        EXPECT_EQ(consoleHas("Game state is:more_games"), c.ownPage);
    }
}

TEST_F(AppControllerTest, MoreGamesTileOfTheLauncherOpensThePage) {
    startPack();
    // Goes through the launcher's real tile instead of a direct call, so the request takes the
    // whole way over the bridge.
    tapAt("MainApp/MenuScene/moreGames");
    EXPECT_TRUE(controller().showingMoreGames());
    EXPECT_EQ(messages("qvwMoreGamesShowing"), 1u);
}

TEST_F(AppControllerTest, QuitRequestOfTheLauncherShutsItDownAndExits) {
    startPack();
    gameHost().onGameApiEvent("qvRequestQuitGame", "com.quillvane.corvale", {});
    EXPECT_TRUE(logs_.contains("on container message:qvwGameQuitting"));
    // The launcher is unloaded as part of quitting, after it has been told, and the application is
    // asked to exit.
    EXPECT_FALSE(gameHost().gameLoader);
    EXPECT_TRUE(app_->exitRequested());
    EXPECT_TRUE(logged("Game Quit."));
}

}  // namespace
}  // namespace host::testing
