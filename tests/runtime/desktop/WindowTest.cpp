// Tests that open a real window: built only with -DQV_WINDOW_TESTS=ON (which defines
// QV_WINDOW_TESTS for the compiler).
#if defined(QV_WINDOW_TESTS)
#include "runtime/desktop/Window.h"

#include <gtest/gtest.h>

#include "runtime/app/NativeApplication.h"
#include "runtime/app/NativeWindow.h"
#include "runtime/desktop/DesktopRunner.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Loop.h"

namespace runtime {
namespace {

// A 160 x 100 frame in a 320 x 200 window fits exactly at scale 2. The quit event goes through
// SDL's own queue, so the check covers both the pumping and the translation to Close.
TEST(Window, PresentsFramesAndClosesOnQuit) {
    Window window({"window test", 320, 200, true});
    ASSERT_TRUE(window.isOpen());
    Surface frame(160, 100);
    frame.clear(0xff336699);
    window.present(frame, ScaleMode::ShowAll);
    EXPECT_DOUBLE_EQ(window.viewport().scaleX, 2.0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    bool closed = false;
    // The callback may run for other events as well, so it accumulates with |= and a later event
    // cannot undo the Close.
    window.pumpEvents(100,
                      [&](const WindowEvent& e) { closed |= e.type == WindowEvent::Type::Close; });
    EXPECT_TRUE(closed);
}

// Right and bottom are exclusive, so a 12 x 8 rectangle writes 96 pixels. There is no clipping
// here: callers pass rectangles that lie inside the surface.
void fill(Surface& s, const PixelRect& r, std::uint32_t argb) {
    for (int y = r.y; y < r.bottom(); ++y)
        for (int x = r.x; x < r.right(); ++x) s.setPixel(x, y, argb);
}

// After a frame with a small change only the listed rectangles go up (a change outside them
// stays unseen), and the window's picture equals that of a full upload of the same frame.
TEST(Window, UploadsOnlyTheChangedRectangles) {
    Window partial({"partial upload", 160, 100, false});
    Window full({"full upload", 160, 100, false});
    ASSERT_TRUE(partial.isOpen() && full.isOpen());
    Surface frame(160, 100);
    frame.clear(0xff336699);
    // The empty list claims that nothing changed, yet the first present has to upload everything
    // because the texture holds no picture yet.
    const std::vector<PixelRect> none;
    partial.present(frame, ScaleMode::ShowAll, StageAlign::Center, &none);
    EXPECT_EQ(partial.pixelsUploaded(), 160u * 100u);  // a new texture takes the whole frame

    Surface expected = frame.copy();
    // The second rectangle runs to x 170 and y 110, past the 160 x 100 frame, so only 10 x 10
    // pixels of it can be uploaded.
    const std::vector<PixelRect> changed = {{20, 30, 12, 8}, {150, 90, 20, 20}};
    for (Surface* s : {&frame, &expected}) {
        fill(*s, {20, 30, 12, 8}, 0xffcc2211);
        fill(*s, {150, 90, 10, 10}, 0xff11cc22);  // listed partly outside the frame
    }
    // Only frame gets this patch, not expected. Were it uploaded, the two windows would differ and
    // pixel (101, 11) would turn white.
    fill(frame, {100, 10, 4, 4}, 0xffffffff);  // not listed: stays unseen
    partial.present(frame, ScaleMode::ShowAll, StageAlign::Center, &changed);
    // The counter runs on across presents: 16000 + 96 + 100 = 16196.
    EXPECT_EQ(partial.pixelsUploaded(), 160u * 100u + 12 * 8 + 10 * 10);
    full.present(expected, ScaleMode::ShowAll, StageAlign::Center);

    // Both pictures are read back from a window, so the comparison is between two results of the
    // same drawing path.
    const Surface shown = partial.readBack();
    const Surface reference = full.readBack();
    ASSERT_TRUE(shown && reference);
    ASSERT_EQ(shown.width(), 160);
    ASSERT_EQ(shown.height(), 100);
    // Counting gives one failure with a total in place of up to 16000 separate ones.
    int differing = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 160; ++x) differing += shown.pixel(x, y) != reference.pixel(x, y);
    EXPECT_EQ(differing, 0);
    // The mask drops the alpha byte and compares colour alone.
    EXPECT_EQ(reference.pixel(25, 33) & 0xffffff, 0xcc2211u);
    EXPECT_EQ(shown.pixel(101, 11) & 0xffffff, 0x336699u);
}

TEST(Window, RunnerEndsOnTheExitNotice) {
    // The loop and the application are shared by the whole process, so whatever earlier tests left
    // in them is cleared before the runner starts.
    Loop::current().reset();
    NativeApplication::instance()->reset();
    auto stage = Stage::create(160, 100);
    auto box = std::make_shared<Shape>();
    box->graphics().beginFill(0xff0000);
    box->graphics().drawRect(10, 10, 50, 50);
    stage->addChild(box);
    DesktopRunner runner(stage, {"runner test", 160, 100, true});
    ASSERT_TRUE(runner.windowOpen());
    // run() returns only once the app exits, so the quit has to be scheduled beforehand. The delay
    // leaves time for at least one frame, which the framesDrawn check needs.
    Loop::current().callLater(200, [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    EXPECT_EQ(runner.run(), 0);
    EXPECT_TRUE(NativeApplication::instance()->exitRequested());
    EXPECT_GE(runner.renderer().framesDrawn(), 1u);
    NativeApplication::instance()->reset();
    // Puts the shared loop back on its manual clock for the tests that follow.
    Loop::current().useManualClock();
    Loop::current().reset();
}

TEST(Window, RunnerTakesTheAppsWindowSizeAndFollowsNoScale) {
    Loop::current().reset();
    NativeApplication::instance()->reset();
    NativeWindow::instance().reset();
    auto stage = Stage::create(160, 100);
    DesktopRunner runner(stage, {"size test", 160, 100, true});
    ASSERT_TRUE(runner.windowOpen());
    // The size and mode change while the runner is already running, and the quit comes well after,
    // so the runner has turns in between to resize the window and update the stage.
    Loop::current().callLater(50, [stage] {
        NativeWindow::instance().setSize(300, 200);
        stage->setScaleMode(ScaleMode::NoScale);  // after start, as the host does
    });
    Loop::current().callLater(400, [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    EXPECT_EQ(runner.run(), 0);
    // With noScale the stage takes the window's 300 x 200 and no longer its authored 160 x 100.
    EXPECT_EQ(stage->stageWidth(), 300);
    EXPECT_EQ(stage->stageHeight(), 200);
    NativeApplication::instance()->reset();
    NativeWindow::instance().reset();
    Loop::current().useManualClock();
    Loop::current().reset();
}

}  // namespace
}  // namespace runtime
#endif
