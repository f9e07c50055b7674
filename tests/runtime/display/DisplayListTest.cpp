/*
 * Drives a tree of display objects on the stage that the StageTest fixture provides, and checks
 * child order, parent links, list events, coordinates, tween properties and frame events.
 * Listeners run inside the call that triggers them, so several tests change the tree from within a
 * listener and then check that it is still consistent. Frames come from advancing the shared Loop
 * by hand, which keeps frame counts exact.
 */
#include "StageFixture.h"
#include "runtime/core/Log.h"
#include "runtime/display/DisplayRevision.h"

namespace runtime {
namespace {

using DisplayList = StageTest;

// Logs "type:object" for the list events reaching each given object.
struct ListLog {
    std::vector<std::string> seen;
    void watch(DisplayObject& o) {
        for (const char* t :
             {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE}) {
            // The listener keeps a pointer to this log and a reference to o, so both must outlive
            // any event that can still fire.
            o.addEventListener(t, [this, &o](Event& e) {
                // An event can reach o on behalf of another object; comparing the target makes
                // each entry name the object it happened to.
                if (e.target() == &o) seen.push_back(e.type() + ":" + o.name());
            });
        }
    }
};

TEST_F(DisplayList, AddAndRemoveEventsReachDescendants) {
    auto box = std::make_shared<Sprite>();
    box->setName("box");
    // inner joins box before the log watches it, so its own added event is not recorded.
    auto inner = box->addChild(std::make_shared<Sprite>());
    inner->setName("inner");
    ListLog log;
    log.watch(*box);
    log.watch(*inner);
    stage->addChild(box);
    EXPECT_EQ(inner->stage(), stage.get());
    bool stageSeenOnRemove = false;
    // The event is sent while inner is still attached, so a listener can still reach the stage for
    // its clean-up. stage() turns null before removeChild returns.
    inner->addEventListener(Event::REMOVED_FROM_STAGE,
                            [&](Event&) { stageSeenOnRemove = inner->stage() != nullptr; });
    stage->removeChild(box);
    EXPECT_TRUE(stageSeenOnRemove);
    EXPECT_EQ(inner->stage(), nullptr);
    EXPECT_EQ(box->parent(), nullptr);
    // A parent hears the stage events before its child. inner gets no added or removed entry
    // because it stays inside box throughout; only its link to the stage changes.
    EXPECT_EQ(log.seen, (std::vector<std::string>{
                            "added:box", "addedToStage:box", "addedToStage:inner", "removed:box",
                            "removedFromStage:box", "removedFromStage:inner"}));
}

TEST_F(DisplayList, ChildListOperations) {
    auto c = stage->addChild(std::make_shared<Sprite>());
    std::vector<std::shared_ptr<Sprite>> kids;
    for (const char* n : {"a", "b", "c"}) {
        kids.push_back(c->addChild(std::make_shared<Sprite>()));
        kids.back()->setName(n);
    }
    const auto names = [&] {
        std::string s;
        for (const auto& k : c->children()) s += k->name();
        return s;
    };
    // The child is taken out before it is inserted at index 2, so the others move down: abc
    // becomes bca.
    c->setChildIndex(kids[0].get(), 2);
    EXPECT_EQ(names(), "bca");
    c->swapChildren(kids[1].get(), kids[2].get());
    EXPECT_EQ(names(), "cba");
    c->addChild(kids[2]);  // re-adding moves to the top
    EXPECT_EQ(names(), "bac");
    c->addChildAt(std::make_shared<Sprite>(), 0)->setName("z");
    EXPECT_EQ(names(), "zbac");
    EXPECT_EQ(c->getChildByName("a"), kids[0]);
    EXPECT_EQ(c->getChildIndex(kids[0].get()), 2);
    EXPECT_TRUE(stage->contains(kids[0].get()));
    EXPECT_TRUE(c->contains(c.get()));
    EXPECT_EQ(c->removeChildAt(0)->name(), "z");
    // Removes from index 1 to the end, so of bac only b stays.
    c->removeChildren(1);
    EXPECT_EQ(names(), "b");

    // Moving to another parent leaves the first.
    auto other = stage->addChild(std::make_shared<Sprite>());
    // addChild takes the child out of its old parent by itself; an object is never in two lists.
    other->addChild(kids[1]);
    EXPECT_EQ(c->numChildren(), 0);
    EXPECT_EQ(kids[1]->parent(), other.get());
}

TEST_F(DisplayList, BadArgumentsAreLoggedAndIgnored) {
    LogCapture logs;
    auto a = stage->addChild(std::make_shared<Sprite>());
    auto b = a->addChild(std::make_shared<Sprite>());
    // a is already the parent of b, so accepting it would close a cycle in the tree.
    EXPECT_EQ(b->addChild(a), nullptr);  // an ancestor
    EXPECT_EQ(a->addChild(std::shared_ptr<Sprite>()), nullptr);
    EXPECT_EQ(a->addChildAt(std::make_shared<Sprite>(), 5), nullptr);
    EXPECT_EQ(a->removeChildAt(3), nullptr);
    EXPECT_EQ(stage->removeChild(b.get()), nullptr);  // not a direct child
    EXPECT_EQ(a->getChildAt(-1), nullptr);
    // The refused calls left the tree as it was.
    EXPECT_EQ(b->parent(), a.get());
    EXPECT_GE(logs.lines().size(), 5u);
}

TEST_F(DisplayList, ListenersMayChangeTheListWhileItChanges) {
    auto a = stage->addChild(std::make_shared<Sprite>());
    auto b = stage->addChild(std::make_shared<Sprite>());
    // Removing a makes it take b away too; adding b to a elsewhere in a listener.
    a->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { stage->removeChild(b.get()); });
    // The listener shrinks the same child list while this removal is under way, so an index found
    // before the event may no longer hold after it.
    stage->removeChild(a.get());
    EXPECT_EQ(stage->numChildren(), 0);
    auto c = std::make_shared<Sprite>();
    c->addEventListener(Event::REMOVED, [&](Event&) { b->addChild(c); });
    a->addChild(c);
    // By the time c is inserted its parent is b, no longer a. The old parent seen before the event
    // would be stale, and c would end up in two lists.
    stage->addChild(c);  // leaving a, its listener moves it into b; then it comes to the stage
    EXPECT_EQ(c->parent(), stage.get());
    EXPECT_EQ(b->numChildren(), 0);
    EXPECT_EQ(a->numChildren(), 0);
}

TEST_F(DisplayList, DestroyingAParentClearsTheChildsParent) {
    auto child = std::make_shared<Sprite>();
    {
        // The child outlives its parent here. Its parent link does not keep the parent alive, so
        // the parent has to clear it on destruction or it would dangle.
        auto parent = std::make_shared<Sprite>();
        parent->addChild(child);
    }
    EXPECT_EQ(child->parent(), nullptr);
}

TEST_F(DisplayList, TransformsAndBounds) {
    auto outer = stage->addChild(std::make_shared<Sprite>());
    outer->setPosition(100, 100);
    outer->setRotation(90);  // clockwise
    // With y pointing down, a clockwise quarter turn takes (10, 0) to (0, 10); adding the position
    // gives (100, 110).
    const Point g = outer->localToGlobal({10, 0});
    EXPECT_NEAR(g.x, 100, 1e-9);
    EXPECT_NEAR(g.y, 110, 1e-9);
    const Point back = outer->globalToLocal(g);
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    // Rotation is kept as the equivalent signed angle: 270 - 360 = -90.
    outer->setRotation(270);
    EXPECT_EQ(outer->rotation(), -90);

    auto box = stage->addChild(boxSprite("box", 10, 20, 100, 50));
    // The kid spans x 100 to 200 in box, which makes the content 200 wide. Setting a width changes
    // the scale and not the content: 100 / 200 = 0.5, and for the height 100 / 50 = 2.
    box->addChild(boxSprite("kid", 100, 0, 100, 10));
    EXPECT_EQ(box->width(), 200);
    box->setWidth(100);
    EXPECT_EQ(box->scaleX(), 0.5);
    box->setHeight(100);
    EXPECT_EQ(box->scaleY(), 2);
    // With null the position and scale are included; measured in its own space the box keeps its
    // unscaled 200 x 50.
    EXPECT_EQ(box->getBounds(nullptr), (Rectangle{10, 20, 100, 100}));
    EXPECT_EQ(box->getBounds(box.get()), (Rectangle{0, 0, 200, 50}));
    // The pointer is mapped into the box: (60 - 10) / 0.5 = 100 and (70 - 20) / 2 = 25.
    stage->pointerMove(60, 70);
    EXPECT_EQ(box->mouseX(), 100);
    EXPECT_EQ(box->mouseY(), 25);
}

TEST_F(DisplayList, RevisionGrowsOnVisualChangesOnly) {
    auto s = stage->addChild(std::make_shared<Sprite>());
    struct Case {
        const char* name;
        void (*change)(Sprite&);
        bool visual;
    };
    // The rows run in order on one sprite: "same x" counts as no change only because the row
    // before it already set 5.
    const Case cases[] = {
        {"x", [](Sprite& o) { o.setX(5); }, true},
        {"same x", [](Sprite& o) { o.setX(5); }, false},
        {"alpha", [](Sprite& o) { o.setAlpha(0.5); }, true},
        {"graphics", [](Sprite& o) { o.graphics().drawRect(0, 0, 1, 1); }, true},
        {"filters", [](Sprite& o) { o.setFilters({BlurFilter{}}); }, true},
        {"colour", [](Sprite& o) { o.setColorTransform(ColorTransform::negative()); }, true},
        {"child", [](Sprite& o) { o.addChild(std::make_shared<Sprite>()); }, true},
        {"name", [](Sprite& o) { o.setName("n"); }, false},
        {"mouse flag", [](Sprite& o) { o.setMouseEnabled(false); }, false},
    };
    for (const auto& c : cases) {
        // The revision is one counter for all objects, so it is read right before and after the
        // single change.
        const auto before = displayRevision();
        c.change(*s);
        EXPECT_EQ(displayRevision() != before, c.visual) << c.name;
    }
}

TEST_F(DisplayList, TweenProperties) {
    auto s = stage->addChild(boxSprite("s", 0, 0, 100, 100));
    for (const char* p : {"x", "y", "scaleX", "scaleY", "alpha", "width", "height", "rotation"}) {
        EXPECT_TRUE(s->tweenSet(p, 0.5)) << p;
        // Starts at a value that no property should return, so a tweenGet that writes nothing is
        // caught.
        double v = -1;
        EXPECT_TRUE(s->tweenGet(p, v)) << p;
        EXPECT_NEAR(v, 0.5, 1e-9) << p;
    }
    double v = -1;
    EXPECT_TRUE(s->tweenGet("blurX", v));
    EXPECT_EQ(v, 0);  // no blur yet
    // Filters are found by type and not by position: the blur tween must reach index 1 and the
    // glow tween index 0.
    s->setFilters({GlowFilter{}, BlurFilter{2, 3, 1}});
    EXPECT_TRUE(s->tweenSet("blurY", 8));
    EXPECT_EQ(std::get<BlurFilter>(s->filters()[1]).blurY, 8);
    EXPECT_TRUE(s->tweenSet("glowAlpha", 0.25));
    EXPECT_EQ(std::get<GlowFilter>(s->filters()[0]).alpha, 0.25);
    auto plain = std::make_shared<Sprite>();
    EXPECT_TRUE(plain->tweenSet("glowStrength", 3));  // adds a glow
    ASSERT_EQ(plain->filters().size(), 1u);
    EXPECT_EQ(std::get<GlowFilter>(plain->filters()[0]).strength, 3);
    // An unknown name is reported through the return value, so a caller can tell that nothing was
    // set.
    EXPECT_FALSE(s->tweenSet("frame", 2));
    EXPECT_FALSE(s->tweenGet("nonsense", v));
}

TEST_F(DisplayList, EnterFrameReachesObjectsOnAndOffTheStage) {
    auto on = stage->addChild(std::make_shared<Sprite>());
    auto off = std::make_shared<Sprite>();
    int onCount = 0, offCount = 0;
    // Declared ahead of both listeners because the first one reads it by reference when it runs,
    // after the second has been registered.
    ListenerId offId = 0;
    on->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        ++onCount;
        (void)off->removeEventListener(offId);  // removed before its turn in the same frame
    });
    offId = off->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++offCount; });
    // Exactly one frame's worth of time. The listener on the first object runs first and removes
    // the other, which must then be skipped although both were registered when the frame began.
    Loop::current().advance(1000.0 / Loop::current().frameRate());
    EXPECT_EQ(onCount, 1);
    EXPECT_EQ(offCount, 0);
    stage->setFrameRate(30);
    EXPECT_EQ(stage->frameRate(), 30);
    // A second at 30 frames adds 30 calls to the one before, so 31.
    Loop::current().advance(1000);
    EXPECT_EQ(onCount, 31);
}

TEST_F(DisplayList, OwnerPurgeDropsDisplayListeners) {
    auto s = stage->addChild(std::make_shared<Sprite>());
    const OwnerId owner = newOwnerId();
    int runs = 0;
    {
        // Listeners added while the scope lives are recorded under its owner. The scope has ended
        // before the purge, which works from that record alone.
        OwnerScope scope(owner);
        s->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++runs; });
    }
    purgeOwner(owner);
    Loop::current().advance(100);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(s->hasEventListener(Event::ENTER_FRAME));
}

TEST_F(DisplayList, StageProperties) {
    int resized = 0;
    stage->addEventListener(Event::RESIZE, [&](Event&) { ++resized; });
    stage->setSize(800, 480);
    // Setting the same size again must not send a second resize event.
    stage->setSize(800, 480);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(stage->stageWidth(), 800);
    EXPECT_EQ(Stage::current(), stage);
    EXPECT_EQ(stage->stage(), stage.get());
    stage->setQuality(StageQuality::Low);
    stage->setScaleMode(ScaleMode::NoScale);
    stage->setAlign(StageAlign::TopLeft);
    EXPECT_EQ(stage->quality(), StageQuality::Low);
    EXPECT_EQ(stage->scaleMode(), ScaleMode::NoScale);
    EXPECT_EQ(stage->align(), StageAlign::TopLeft);
    // The stage refuses a tween that any sprite accepts.
    EXPECT_FALSE(stage->tweenSet("x", 5));
}

}  // namespace
}  // namespace runtime
