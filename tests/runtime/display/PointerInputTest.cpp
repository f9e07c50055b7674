/*
 * Feeds pointer and key calls into a stage and checks the events that come out of them: clicks and
 * double clicks, over and out, dragging and focus. Boxes are laid out at known coordinates,
 * listeners write what they hear into a list, and the list is compared in order. The clock stands
 * still unless a test advances it, so taps made in a row count as simultaneous.
 */
#include "StageFixture.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"

namespace runtime {
namespace {

using PointerInput = StageTest;

// Records the mouse events that reach a listener, as "type@currentTarget".
struct Recorder {
    std::vector<std::string> seen;
    void listen(DisplayObject& o, std::initializer_list<const char*> types) {
        for (const char* t : types) {
            // The listener keeps `this`, so a Recorder must stay where it is for as long as events
            // can reach the objects it listens to.
            o.addEventListener(t, [this](Event& e) {
                // currentTarget is the object whose listener runs, so an event that bubbled up
                // from a child is logged under the ancestor that heard it.
                seen.push_back(e.type() + "@" +
                               static_cast<DisplayObject*>(e.currentTarget())->name());
            });
        }
    }
};

TEST_F(PointerInput, DoubleClickRule) {
    struct Case {
        const char* name;
        bool sceneEnabled;  // doubleClickEnabled on the scene
        bool onItem;        // tap the item (an interactive child) instead of the backdrop
        double gapMs;
        std::vector<std::string> expected;
    };
    // A double click takes the place of the second click, and needs both a short gap and
    // doubleClickEnabled on the object that is hit. The backdrop is a plain shape, so the scene
    // itself is the target there. The item is a sprite and becomes the target without having the
    // flag, so the scene's own flag does not help and two clicks bubble up.
    const Case cases[] = {
        {"backdrop of an enabled scene", true, false, 100, {"click@scene", "doubleClick@scene"}},
        {"slow second tap", true, false, 600, {"click@scene", "click@scene"}},
        {"scene without double clicks", false, false, 100, {"click@scene", "click@scene"}},
        {"item that takes the pointer",
         true,
         true,
         100,
         {"click@item", "click@scene", "click@item", "click@scene"}},
    };
    for (const auto& c : cases) {
        // The test framework has already called SetUp once; calling it again for each row gives a
        // new stage and clock, so the last tap of one row cannot pair with the first tap of the
        // next.
        SetUp();
        auto scene = stage->addChild(boxSprite("scene", 0, 0, 1024, 600));
        scene->addChild(boxShape("backdrop", 1024, 600));
        auto item = scene->addChild(boxSprite("item", 500, 300, 50, 50));
        scene->setDoubleClickEnabled(c.sceneEnabled);
        Recorder r;
        r.listen(*scene, {MouseEvent::CLICK, MouseEvent::DOUBLE_CLICK});
        r.listen(*item, {MouseEvent::CLICK, MouseEvent::DOUBLE_CLICK});
        const Point p = c.onItem ? Point{520, 320} : Point{100, 100};
        tap(p.x, p.y);
        Loop::current().advance(c.gapMs);
        tap(p.x, p.y);
        EXPECT_EQ(r.seen, c.expected) << c.name;
        TearDown();
    }
}

TEST_F(PointerInput, ThirdTapStartsANewPair) {
    auto scene = stage->addChild(boxSprite("scene", 0, 0, 200, 200));
    scene->setDoubleClickEnabled(true);
    Recorder r;
    r.listen(*scene, {MouseEvent::CLICK, MouseEvent::DOUBLE_CLICK});
    // All three taps fall at the same moment. The double click uses up the first two, so the third
    // is a plain click and not a second double click.
    for (int i = 0; i < 3; ++i) tap(10, 10);
    EXPECT_EQ(r.seen,
              (std::vector<std::string>{"click@scene", "doubleClick@scene", "click@scene"}));
}

TEST_F(PointerInput, EventsBubbleWithCoordinatesAndClickNeedsTheSameTarget) {
    auto parent = stage->addChild(boxSprite("parent", 100, 100, 300, 100));
    auto a = parent->addChild(boxSprite("a", 0, 0, 100, 100));
    auto b = parent->addChild(boxSprite("b", 200, 0, 100, 100));
    Recorder r;
    r.listen(*parent, {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    // Starting at -1, which neither coordinate should become, shows that the listener really ran.
    double localX = -1, stageX = -1;
    a->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        localX = m.localX;
        stageX = m.stageX;
    });
    // The parent stands at (100, 100) and `a` at its origin, so stage x 110 is local x 10.
    stage->pointerDown(110, 150);
    // `b` covers stage x 300 to 400. Press and release have different targets, and though both
    // bubble to the parent, the parent gets no click from them.
    stage->pointerUp(310, 150);  // released over b: no click
    EXPECT_EQ(r.seen, (std::vector<std::string>{"mouseDown@parent", "mouseUp@parent"}));
    EXPECT_EQ(localX, 10);
    EXPECT_EQ(stageX, 110);
}

TEST_F(PointerInput, OverOutAndRoll) {
    auto a = stage->addChild(boxSprite("a", 0, 0, 100, 100));
    auto child = a->addChild(boxSprite("child", 0, 0, 50, 50));
    Recorder r;
    r.listen(*a, {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT, MouseEvent::ROLL_OVER,
                  MouseEvent::ROLL_OUT});
    stage->pointerMove(10, 10);  // onto child: over bubbles from child, a rolls over
    stage->pointerMove(80, 80);  // child -> a: no roll event for a
    stage->pointerMove(500, 500);
    // Over and out bubble, so `a` also hears those of its child, and moving from the child to `a`
    // gives an out and an over. Roll events reach `a` only when the pointer enters or leaves `a`
    // together with its children.
    EXPECT_EQ(r.seen, (std::vector<std::string>{"mouseOver@a", "rollOver@a", "mouseOut@a",
                                                "mouseOver@a", "mouseOut@a", "rollOut@a"}));
}

TEST_F(PointerInput, RemovingTheTargetDuringItsClickIsSafe) {
    auto parent = stage->addChild(boxSprite("parent", 0, 0, 100, 100));
    auto item = parent->addChild(boxSprite("item", 0, 0, 50, 50));
    int parentClicks = 0;
    // `item` is captured by reference, so the reset empties the test's own pointer. With
    // removeChild before it, both the parent's and the test's hold on the sprite are gone while
    // its listener is still running.
    item->addEventListener(MouseEvent::CLICK, [&](Event&) {
        parent->removeChild(item.get());
        item.reset();  // the dispatch keeps the target alive
    });
    parent->addEventListener(MouseEvent::CLICK, [&](Event&) { ++parentClicks; });
    tap(10, 10);
    EXPECT_EQ(parentClicks, 1);  // the path was fixed when the dispatch began
    EXPECT_EQ(parent->numChildren(), 0);
}

TEST_F(PointerInput, DragFollowsThePointerWithinBounds) {
    auto s = stage->addChild(boxSprite("s", 100, 100, 20, 20));
    s->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) {
        s->startDrag(false, Rectangle{0, 0, 300, 200});
    });
    stage->addEventListener(MouseEvent::MOUSE_UP, [&](Event&) { s->stopDrag(); });
    stage->pointerDown(105, 105);
    // With false as the first argument of startDrag the sprite keeps its distance to the pointer:
    // it was grabbed 5 in from its corner, so pointer (155, 125) puts it at (150, 120).
    stage->pointerMove(155, 125);
    EXPECT_EQ(s->x(), 150);
    EXPECT_EQ(s->y(), 120);
    // The bounds limit the sprite's position and not its far edge: x stops at 300 although the box
    // is 20 wide.
    stage->pointerMove(900, 900);
    EXPECT_EQ(s->x(), 300);
    EXPECT_EQ(s->y(), 200);
    stage->pointerUp(900, 900);
    // The release ended the drag, so this move leaves the sprite alone.
    stage->pointerMove(10, 10);
    EXPECT_EQ(s->x(), 300);
    // With true the sprite's origin goes to the pointer itself, without an offset. No button is
    // down here, so a drag can be started outside a press.
    s->startDrag(true);
    stage->pointerMove(40, 30);
    EXPECT_EQ(s->x(), 40);
    EXPECT_EQ(s->y(), 30);
}

TEST_F(PointerInput, KeysGoToFocusOrStageAndBackCanBePrevented) {
    auto field = stage->addChild(boxSprite("field", 0, 0, 10, 10));
    std::vector<std::string> seen;
    // One listener on the stage hears keys sent to the stage and those that bubble up from the
    // field; the target's name tells the two apart.
    stage->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        seen.push_back(static_cast<DisplayObject*>(e.target())->name() + ":" +
                       std::to_string(k.keyCode));
        if (k.keyCode == Keyboard::BACK) e.preventDefault();
    });
    stage->setName("stage");
    // keyDown returns false when a listener prevented the default, as the one above does for BACK,
    // and true otherwise.
    EXPECT_FALSE(stage->keyDown(Keyboard::BACK));
    EXPECT_TRUE(stage->keyDown(65));
    stage->setFocus(field);
    stage->keyDown(66);
    stage->removeChild(field.get());
    stage->keyDown(67);  // the focus left the stage
    EXPECT_EQ(seen,
              (std::vector<std::string>{"stage:16777238", "stage:65", "field:66", "stage:67"}));
}

}  // namespace
}  // namespace runtime

namespace runtime {
namespace {

// A sprite that takes the focus when it is clicked, as a text field would.
class FocusBox : public Sprite {
  public:
    bool takesFocusOnClick() const override { return true; }
};

TEST_F(PointerInput, ClickingAFieldFocusesItAndClickingElsewhereBlursIt) {
    auto field = stage->addChild(std::make_shared<FocusBox>());
    // The filled area is what the pointer can hit: (10, 10) falls inside it, (300, 300) on the
    // empty stage.
    field->graphics().beginFill(0);
    field->graphics().drawRect(0, 0, 50, 50);
    std::vector<std::string> seen;
    field->addEventListener("focusIn", [&](Event&) { seen.push_back("in"); });
    field->addEventListener("focusOut", [&](Event&) { seen.push_back("out"); });
    tap(10, 10);
    EXPECT_EQ(stage->focus(), field);
    tap(10, 10);  // already focused: no second focusIn
    tap(300, 300);
    // A tap on something that does not take the focus clears it, which sends the single focusOut.
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"in", "out"}));
}

}  // namespace
}  // namespace runtime
