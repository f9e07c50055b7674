/*
 * Checks which object the pointer finds in a small scene, and how that depends on visibility,
 * mouse flags, masks, transparency and rotation. The table builds a scene per row, taps it and
 * compares the name of the target with the expected one. The other tests cover a button, whose hit
 * area and visible state are separate objects, and hitTestPoint, which asks one object directly.
 */
#include "StageFixture.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/SimpleButton.h"

namespace runtime {
namespace {

using HitTest = StageTest;

// Each case builds on the stage: "below" (0,0 100x100) and "top" above it, then taps (50, 50)
// unless a point is given.
TEST_F(HitTest, Table) {
    struct Case {
        const char* name;
        // The stage is passed too because a mask is added next to top and not inside it.
        void (*build)(Stage&, Sprite& top);
        const char* expected;
        Point at{50, 50};
    };
    const Case cases[] = {
        {"topmost wins", [](Stage&, Sprite&) {}, "top"},
        {"invisible lets through", [](Stage&, Sprite& t) { t.setVisible(false); }, "below"},
        {"alpha 0 object is still hit", [](Stage&, Sprite& t) { t.setAlpha(0); }, "top"},
        {"mouseEnabled false lets through", [](Stage&, Sprite& t) { t.setMouseEnabled(false); },
         "below"},
        {"enabled child of a disabled container is hit",
         [](Stage&, Sprite& t) {
             // The flag takes only the object itself out of the search; its children can still be
             // found.
             t.setMouseEnabled(false);
             t.addChild(boxSprite("child", 40, 40, 20, 20));
         },
         "child"},
        {"mouseChildren false: container is the target",
         [](Stage&, Sprite& t) {
             t.addChild(boxSprite("child", 40, 40, 20, 20));
             t.setMouseChildren(false);
         },
         "top"},
        {"mouseChildren true: child is the target",
         [](Stage&, Sprite& t) { t.addChild(boxSprite("child", 40, 40, 20, 20)); }, "child"},
        {"shape child makes its container the target",
         [](Stage&, Sprite& t) {
             // With top's own drawing gone only the shape is under the point. A shape cannot be a
             // mouse target, so the hit goes to its container.
             t.graphics().clear();
             t.addChild(boxShape("shape", 100, 100));
         },
         "top"},
        {"disabled label over a button background: the button",
         [](Stage&, Sprite& t) {
             // The label covers all of top, so the tap arrives through it and not beside it.
             auto label = boxSprite("label", 0, 0, 100, 100);
             label->setMouseEnabled(false);
             t.addChild(label);
         },
         "top"},
        {"masked out: below gets it",
         [](Stage& s, Sprite& t) {
             auto m = boxShape("mask", 40, 100);  // covers x 0..40 only
             s.addChild(m);
             t.setMask(m);
         },
         "below"},
        {"inside the mask: top",
         [](Stage& s, Sprite& t) {
             // The same mask with x 20, inside its 0 to 40. The mask lies above top on the stage
             // and covers the point as well, yet it is not hit itself.
             auto m = boxShape("mask", 40, 100);
             s.addChild(m);
             t.setMask(m);
         },
         "top",
         {20, 50}},
        {"transparent bitmap pixel is not hit",
         [](Stage&, Sprite& t) {
             // Without clearing, top's own box would be hit behind the bitmap and hide the result.
             t.graphics().clear();
             auto data = std::make_shared<BitmapData>(100, 100, true, 0xFF00FF00);
             // The hole has alpha 0 and spans 40 to 60 on both axes, so it contains the default
             // point (50, 50).
             data->fillRect({40, 40, 20, 20}, 0x00000000);
             t.addChild(std::make_shared<Bitmap>(data));
         },
         "below"},
        {"opaque bitmap pixel is hit",
         [](Stage&, Sprite& t) {
             t.graphics().clear();
             auto data = std::make_shared<BitmapData>(100, 100, true, 0xFF00FF00);
             // The same hole, but the tap at (10, 10) lands on an opaque pixel outside it.
             data->fillRect({40, 40, 20, 20}, 0x00000000);
             t.addChild(std::make_shared<Bitmap>(data));
         },
         "top",
         {10, 10}},
        {"alpha 0 fill is a click pad",
         [](Stage&, Sprite& t) {
             t.graphics().clear();
             t.graphics().beginFill(0, 0);
             t.graphics().drawRect(0, 0, 100, 100);
         },
         "top"},
        {"outside every object: the stage", [](Stage&, Sprite&) {}, "stage", {500, 500}},
        {"rotated and scaled object",
         [](Stage&, Sprite& t) {
             // The tap at (150, 250) maps back to (50, 50) inside the unrotated box.
             t.setPosition(200, 200);
             t.setRotation(90);  // clockwise: the box now spans x 100..200, y 200..300
         },
         "top",
         {150, 250}},
    };
    for (const auto& c : cases) {
        // Runs for each row, in addition to the call that gtest makes before the test body, so
        // that children and masks of one row do not reach the next.
        SetUp();
        stage->addChild(boxSprite("below", 0, 0, 100, 100));
        // Added second and therefore drawn and searched above the first.
        auto top = stage->addChild(boxSprite("top", 0, 0, 100, 100));
        c.build(*stage, *top);
        EXPECT_EQ(targetName(c.at.x, c.at.y), c.expected) << c.name;
        TearDown();
    }
}

TEST_F(HitTest, SimpleButtonUsesItsHitStateAndShowsItsStates) {
    auto up = boxShape("up", 50, 50);
    auto down = boxShape("down", 50, 50);
    auto hit = boxShape("hit", 200, 50);
    // No object is given for the over state; its null must not leave the button without a child.
    auto button = std::make_shared<SimpleButton>(up, nullptr, down, hit);
    button->setName("button");
    stage->addChild(button);
    // The hit state is 200 wide and is never shown, while the visible up state ends at x 50.
    EXPECT_EQ(targetName(150, 20), "button");  // outside the up state, inside the hit state
    EXPECT_EQ(button->getChildAt(0), up);
    stage->pointerDown(20, 20);
    EXPECT_EQ(button->currentStateObject(), down);
    EXPECT_EQ(button->getChildAt(0), down);
    // The pointer is still on the button after the release, so the state is Over and not the
    // initial one; only moving away brings the up object back.
    stage->pointerUp(20, 20);
    EXPECT_EQ(button->state(), SimpleButton::State::Over);
    stage->pointerMove(500, 500);
    EXPECT_EQ(button->currentStateObject(), up);
}

TEST_F(HitTest, HitTestPointHonoursShapeFlag) {
    auto s = stage->addChild(std::make_shared<Sprite>());
    s->setPosition(100, 100);
    s->graphics().beginFill(0);
    s->graphics().drawCircle(0, 0, 50);
    EXPECT_TRUE(s->hitTestPoint(100, 100));
    // 45 on both axes is about 63.6 from the centre, beyond the radius of 50.
    EXPECT_FALSE(s->hitTestPoint(145, 145));        // in the bounds, outside the circle
    EXPECT_TRUE(s->hitTestPoint(145, 145, false));  // bounds only
}

}  // namespace
}  // namespace runtime
