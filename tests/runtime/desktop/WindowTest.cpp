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
    window.pumpEvents(100,
                      [&](const WindowEvent& e) { closed |= e.type == WindowEvent::Type::Close; });
    EXPECT_TRUE(closed);
}

TEST(Window, RunnerEndsOnTheExitNotice) {
    Loop::current().reset();
    NativeApplication::instance()->reset();
    auto stage = Stage::create(160, 100);
    auto box = std::make_shared<Shape>();
    box->graphics().beginFill(0xff0000);
    box->graphics().drawRect(10, 10, 50, 50);
    stage->addChild(box);
    DesktopRunner runner(stage, {"runner test", 160, 100, true});
    ASSERT_TRUE(runner.windowOpen());
    Loop::current().callLater(200, [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    EXPECT_EQ(runner.run(), 0);
    EXPECT_TRUE(NativeApplication::instance()->exitRequested());
    EXPECT_GE(runner.renderer().framesDrawn(), 1u);
    NativeApplication::instance()->reset();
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
