/*
 * Drives a stage through StageHarness: the tests add sprites, send taps and drags or advance
 * frames, then check the events heard and the time on Loop::current(). Each test makes its own
 * harness, and the last one checks that nothing of an earlier harness carries over.
 */
#include <gtest/gtest.h>

#include "runtime/display/Sprite.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/time/Loop.h"
#include "testing/StageHarness.h"

namespace runtime::testing {
namespace {

// With the default size of 0 the sprite gets no drawing and serves as a plain container; a
// positive size adds a square that starts at its own origin.
std::shared_ptr<Sprite> named(const char* name, double x = 0, double y = 0, double size = 0) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->setPosition(x, y);
    if (size > 0) {
        s->graphics().beginFill(0);
        s->graphics().drawRect(0, 0, size, size);
    }
    return s;
}

TEST(StageHarness, FindsByPathAndTapsWhatItFinds) {
    StageHarness h;
    EXPECT_EQ(h.stage().stageWidth(), 1024);
    EXPECT_EQ(h.stage().stageHeight(), 600);
    auto root = h.stage().addChild(named("root"));
    auto menu = root->addChild(named("menu", 100, 100));
    auto play = menu->addChild(named("btnPlay", 50, 50, 40));
    EXPECT_EQ(h.find("root/menu/btnPlay"), play);
    EXPECT_EQ(h.findAs<Sprite>("/root/menu/"), menu);
    EXPECT_EQ(h.find("root/nothing/btnPlay"), nullptr);
    EXPECT_EQ(h.find("root/menu/btnPlay/deeper"), nullptr);
    int clicks = 0;
    play->addEventListener(MouseEvent::CLICK, [&](Event&) { ++clicks; });
    const Point c = StageHarness::centreOf(*play);
    // 100 from the menu, 50 from the button and half of its size of 40 give 170 on both axes.
    EXPECT_EQ(c, (Point{170, 170}));
    h.tap(c);
    h.doubleTap(c.x, c.y);  // not doubleClickEnabled: two more clicks
    EXPECT_EQ(clicks, 3);
}

TEST(StageHarness, DragMovesThroughStepsOnTheClock) {
    StageHarness h;
    auto s = h.stage().addChild(named("s", 0, 0, 20));
    std::vector<double> xs;
    s->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { s->startDrag(); });
    h.stage().addEventListener(MouseEvent::MOUSE_MOVE, [&](Event&) { xs.push_back(s->x()); });
    h.stage().addEventListener(MouseEvent::MOUSE_UP, [&](Event&) { s->stopDrag(); });
    // The 100 units split into 4 steps of 25, which at 10 ms each take 40 ms. Five moves are
    // expected, the first heard while the sprite is still at 0.
    h.drag({10, 10}, {110, 10}, 4, 10);
    EXPECT_EQ(s->x(), 100);
    EXPECT_EQ(xs, (std::vector<double>{0, 25, 50, 75, 100}));
    EXPECT_EQ(Loop::current().msSinceStart(), 40);
}

TEST(StageHarness, EachHarnessStartsFresh) {
    {
        // The inner scope ends this harness before the next is made; its 500 ms and its child must
        // not show up there.
        StageHarness h;
        h.advance(500);
        h.stage().addChild(named("left"));
    }
    StageHarness h(800, 480);
    EXPECT_EQ(Loop::current().msSinceStart(), 0);
    EXPECT_EQ(h.stage().numChildren(), 0);
    EXPECT_EQ(Stage::current().get(), &h.stage());
    int frames = 0;
    h.stage().addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    h.advanceFrames(3);
    EXPECT_EQ(frames, 3);
}

}  // namespace
}  // namespace runtime::testing
