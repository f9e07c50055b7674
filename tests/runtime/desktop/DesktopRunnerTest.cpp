// The desktop runner as the platform: what it makes of the device's back key. It runs on SDL's
// dummy video driver, so no display is needed (and none is touched where there is one).
#include "runtime/desktop/DesktopRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/app/NativeApplication.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/time/Loop.h"

namespace runtime {
namespace {

// A desktop app is closed by its window: a back key that nobody takes leaves it running (in
// the middle of a level), while one that the app takes is still the app's.
TEST(DesktopRunner, ABackKeyThatNobodyTakesDoesNothing) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    Loop::current().useManualClock();
    Loop::current().reset();
    const auto app = NativeApplication::instance();
    app->reset();
    const auto stage = Stage::create(160, 100);
    {
        DesktopRunner runner(stage, {"back key test", 160, 100, false});
        LogCapture log;
        EXPECT_FALSE(app->notifyBackKey());
        EXPECT_FALSE(app->exitRequested());
        EXPECT_TRUE(log.contains("back key: no system action on the desktop"));

        int heard = 0;
        const auto taker = app->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
            ++heard;
            e.preventDefault();
        });
        EXPECT_TRUE(app->notifyBackKey());
        EXPECT_EQ(heard, 1);
        EXPECT_FALSE(app->exitRequested());
        (void)app->removeEventListener(taker);
    }
    // Without the runner the device's own default comes back: the back key exits.
    app->notifyBackKey();
    EXPECT_TRUE(app->exitRequested());
    app->reset();
    Loop::current().reset();
    ::unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace runtime
