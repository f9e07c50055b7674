/*
 * Plays the part of the platform: the tests call the application's notify methods and setters,
 * then look at the events, state and log lines that follow. The application, the screen
 * orientation and the loop are instances shared by the whole process, so the fixture resets them
 * around each test. Time is manual, and queued work such as a held invoke runs when a test
 * advances the loop.
 */
#include "runtime/app/NativeApplication.h"

#include <gtest/gtest.h>

#include "runtime/app/AppEvents.h"
#include "runtime/app/ScreenOrientation.h"
#include "runtime/app/Trace.h"
#include "runtime/core/Log.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/time/Loop.h"

using runtime::NativeApplication;

namespace {

class App : public ::testing::Test {
  protected:
    void SetUp() override {
        // With the manual clock a test decides when queued work runs, so the results do not depend
        // on real time.
        runtime::Loop::current().useManualClock();
        runtime::Loop::current().reset();
        app->reset();
    }
    void TearDown() override {
        // Listeners and handlers capture locals of the test body by reference. The reset drops
        // them, so a later test cannot call into variables that are gone.
        app->reset();
        runtime::ScreenOrientation::instance()->reset();
        runtime::Loop::current().reset();
    }
    std::shared_ptr<NativeApplication> app = NativeApplication::instance();
};

TEST_F(App, LifecycleNoticesReachListeners) {
    std::vector<std::string> seen;
    // Registration order differs on purpose from the order of the notices below: what is seen must
    // follow the calls, deactivate before activate.
    for (const char* type : {"activate", "deactivate", "exiting"}) {
        app->addEventListener(type, [&seen](runtime::Event& e) { seen.push_back(e.type()); });
    }
    app->notifyDeactivate();
    EXPECT_FALSE(app->active());
    app->notifyActivate();
    EXPECT_TRUE(app->active());
    // -1 is never passed to exit here, so it would show that the handler had not run.
    int exitedWith = -1;
    app->setExitHandler([&](int code) { exitedWith = code; });
    app->exit(3);
    app->exit(4);  // only the first counts
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate", "exiting"}));
    EXPECT_TRUE(app->exitRequested());
    EXPECT_EQ(app->exitCode(), 3);
    EXPECT_EQ(exitedWith, 3);
}

TEST_F(App, BackKeyDefaultActionUnlessPrevented) {
    struct Case {
        bool prevent;
        std::uint32_t key;
        bool defaultRuns;
    };
    const Case cases[] = {
        {false, runtime::Keyboard::BACK, true},
        {true, runtime::Keyboard::BACK, false},
        {false, runtime::Keyboard::MENU, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Each row starts afresh, since the lambdas below refer to variables that live for one
        // pass of the loop.
        app->reset();
        int defaults = 0;
        std::uint32_t heard = 0;
        app->setDefaultBackAction([&] { ++defaults; });
        app->addEventListener("keyDown", [&](runtime::Event& e) {
            heard = static_cast<runtime::KeyboardEvent&>(e).keyCode;
            if (c.prevent) e.preventDefault();
        });
        // The result tells the caller whether a listener prevented the default. MENU returns false
        // as well, because nobody prevented it, yet it runs no back action.
        EXPECT_EQ(app->notifyKeyDown(c.key), c.prevent);
        EXPECT_EQ(heard, c.key);
        EXPECT_EQ(defaults, c.defaultRuns ? 1 : 0);
    }
    app->reset();
    app->notifyBackKey();  // no listener, no action set: the device's default exits
    EXPECT_TRUE(app->exitRequested());
}

TEST_F(App, InvokeArgumentsWaitForTheFirstListener) {
    app->notifyInvoke({"--level", "3"}, "launch");
    std::vector<std::vector<std::string>> got;
    app->addEventListener("invoke", [&](runtime::Event& e) {
        got.push_back(static_cast<runtime::InvokeEvent&>(e).arguments());
    });
    EXPECT_TRUE(got.empty());  // delivered on the loop, not inside addEventListener
    // Advancing by 0 runs what is already due without moving the clock. The second invoke needs no
    // such step: with a listener present it arrives at once.
    runtime::Loop::current().advance(0);
    app->notifyInvoke({"again"});
    EXPECT_EQ(got, (std::vector<std::vector<std::string>>{{"--level", "3"}, {"again"}}));
}

TEST_F(App, IdleModeAcceptsOnlyKnownModes) {
    runtime::LogCapture log;
    app->setSystemIdleMode(runtime::SystemIdleMode::KEEP_AWAKE);
    EXPECT_EQ(app->systemIdleMode(), "keepAwake");
    app->setSystemIdleMode("bright");
    // A refused mode leaves the earlier one in force instead of falling back to "normal".
    EXPECT_EQ(app->systemIdleMode(), "keepAwake");
    EXPECT_TRUE(log.contains("unknown idle mode"));
    app->setSystemIdleMode("normal");
    EXPECT_EQ(app->systemIdleMode(), "normal");
}

TEST_F(App, OrientationChangesOnlyWhereSupported) {
    const auto screen = runtime::ScreenOrientation::instance();
    std::vector<std::string> changes;
    screen->addEventListener("orientationChange", [&](runtime::Event& e) {
        const auto& o = static_cast<runtime::OrientationEvent&>(e);
        changes.push_back(o.beforeOrientation() + ">" + o.afterOrientation());
    });
    EXPECT_FALSE(screen->setOrientation("rotatedLeft"));  // the desktop does not turn
    screen->setSupportsOrientationChange(true);
    EXPECT_TRUE(screen->setOrientation("rotatedLeft"));
    EXPECT_FALSE(screen->setOrientation("sideways"));
    // A turn reported by the device changes the orientation and sends an event just as a
    // successful setOrientation does. The two refused calls add nothing, so two changes are
    // expected in total.
    screen->notifyDeviceOrientation("default");
    EXPECT_TRUE(screen->setOrientation("default"));  // already there: no event
    EXPECT_EQ(screen->orientation(), "default");
    EXPECT_EQ(changes, (std::vector<std::string>{"default>rotatedLeft", "rotatedLeft>default"}));
}

TEST_F(App, TraceLinesGoToTheTraceLogNotTheAppLog) {
    runtime::LogCapture log;
    runtime::TraceCapture trace;
    runtime::trace("Log From API: hello");
    EXPECT_EQ(trace.lines(), std::vector<std::string>{"Log From API: hello"});
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
