// The zoomable scene: the zoom toggle around the pointer, drag bounds, the hint's pan (the
// item brought into view), the drag tip once per run, the finish and the zoom factor's reset.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/core/CustomEvents.h"
#include "engine/level/TimeManager.h"
#include "engine/screens/MessageTextScreeen.h"
#include "engine/screens/MsgBox.h"
#include "runtime/events/MouseEvent.h"

namespace engine::test {
namespace {

class ZoomTest : public LevelTest {
  protected:
    // A double tap on bare backdrop at a point (no item there in the test levels' layout).
    void zoomAt(double x, double y) {
        // The first wait keeps this double tap apart from clicks made just before it. The second
        // lets the zoom run to its end, so callers can read the final scale and position at once.
        harness->advance(600);
        harness->doubleTap(x, y);
        harness->advance(500);
    }
};

TEST_F(ZoomTest, TargetsAroundThePointer) {
    struct Row {
        Game game;
        runtime::Point pointer, target;
    };
    // The target is minus half the pointer's position, held at -512 and -300. So 1000 gives -500
    // and 580 gives -290, while 1100 and 700 would give -550 and -350 and are cut to the limits.
    const Row rows[] = {{Game::Velmora, {1000, 580}, {-500, -290}},
                        {Game::Velmora, {1100, 700}, {-512, -300}},
                        {Game::Ossenby, {400, 200}, {-200, -100}}};
    for (const Row& r : rows) {
        useGame(r.game);
        EXPECT_EQ(BaseGameScene::zoomTarget(r.pointer), r.target);
    }
}

TEST_F(ZoomTest, DoubleTapZoomsInEachGameAndBackOut) {
    struct Row {
        Game game;
        double scale, factor;
    };
    // The factor is not the same function of the scale in these games: Velmora holds 1 / 2 = 0.5
    // and Ossenby about 1 / 1.5 = 0.67, but Tarrowind holds 2, the scale itself.
    for (const Row& r :
         {Row{Game::Velmora, 2, 0.5}, Row{Game::Tarrowind, 2, 2}, Row{Game::Ossenby, 1.5, 0.67}}) {
        start({r.game, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::CASUAL});
        // This comes after start, which turns the flag on again. Left on, the first zoom-in would
        // bring up the drag tip over the level, in the way of the second double tap.
        Constants::isFirstPlay = false;
        zoomAt(4, 4);
        EXPECT_DOUBLE_EQ(level->scaleX(), r.scale);
        EXPECT_DOUBLE_EQ(Constants::CURRENT_ZOOM_SCALE, r.factor);
        // Half of the pointer's 4, negated, whatever the game's scale.
        EXPECT_DOUBLE_EQ(level->x(), -2);
        zoomAt(4, 4);
        EXPECT_DOUBLE_EQ(level->scaleX(), 1);
        EXPECT_DOUBLE_EQ(level->x(), 0);
        EXPECT_DOUBLE_EQ(Constants::CURRENT_ZOOM_SCALE, 1);
        level->destroy();
    }
}

TEST_F(ZoomTest, DoubleTapDuringZoomInZoomsOut) {
    start({Game::Velmora, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::CASUAL});
    Constants::isFirstPlay = false;  // no drag tip over the level
    harness->doubleTap(4, 4);
    harness->advance(200);
    harness->advance(600);
    harness->doubleTap(4, 4);
    harness->advance(500);
    EXPECT_DOUBLE_EQ(level->scaleX(), 1);
}

TEST_F(ZoomTest, DoubleTapOnAListedItemIsTwoClicksAndNoZoom) {
    start({Game::Velmora, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::CASUAL});
    const auto item = listed()[5];  // slot 5: refused, so both clicks reach it
    int clicks = 0;
    item->addEventListener(CustomEvents::ITEM_CLICKED, [&](runtime::Event&) { ++clicks; });
    const auto at = runtime::testing::StageHarness::centreOf(*item);
    harness->doubleTap(at.x, at.y);
    harness->advance(500);
    EXPECT_EQ(clicks, 2);
    EXPECT_DOUBLE_EQ(level->scaleX(), 1);
}

TEST_F(ZoomTest, DragStaysWithinEachGamesBounds) {
    struct Row {
        Game game;
        runtime::Point far;  // the position dragged far to the left and up
    };
    // The furthest position is the 1024 by 600 view times the scale less 1: at scale 2 that is
    // -1024 and -600, at 1.5 it is -512 and -300. Beyond it the backdrop's edge would come into
    // view.
    for (const Row& r : {Row{Game::Velmora, {-1024, -600}}, Row{Game::Tarrowind, {-1024, -600}},
                         Row{Game::Ossenby, {-512, -300}}}) {
        start({r.game, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::CASUAL});
        Constants::isFirstPlay = false;
        zoomAt(4, 4);
        // 3000 is far past the limits in both directions, so the end position shows the bound and
        // not the length of the drag.
        harness->drag({6, 6}, {-3000, -3000});
        EXPECT_EQ((runtime::Point{level->x(), level->y()}), r.far) << nameOf(r.game);
        harness->drag({6, 6}, {3000, 3000});
        EXPECT_EQ((runtime::Point{level->x(), level->y()}), (runtime::Point{0, 0}));
        level->destroy();
    }
}

TEST_F(ZoomTest, DragEndsAtAReleaseOverThePanel) {
    for (const Game game : {Game::Velmora, Game::Tarrowind, Game::Ossenby}) {
        start({game, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::CASUAL});
        Constants::isFirstPlay = false;
        zoomAt(4, 4);
        const runtime::Point overPanel{512, 585};
        // The release point has to lie on the panel's drawn shape, otherwise the release would
        // land on the level and the case would not be tested.
        ASSERT_TRUE(panel().hitTestPoint(overPanel.x, overPanel.y, true)) << nameOf(game);
        harness->pointerDown({300, 200});
        harness->pointerMove({320, 300});
        harness->pointerUp(overPanel);
        const runtime::Point released{level->x(), level->y()};
        // If the drag were still running, this move would shift the level away from where it was
        // released.
        harness->pointerMove({100, 100});
        harness->advance(100);
        EXPECT_EQ((runtime::Point{level->x(), level->y()}), released) << nameOf(game);
        level->destroy();
    }
}

TEST_F(ZoomTest, HintPanTargets) {
    struct Row {
        const char* what;
        Game game;
        runtime::Point item, position;
        runtime::Point target;
    };
    // At scale 2 an item at 700 lies at 1400, and a pan of -510 shows it at 890. One at 1000 lies
    // at 2000, where -510 would leave it at 1490, outside the 1024 wide view, so the pan goes on
    // to -1024 and shows it at 976.
    const Row rows[] = {
        {"A: item right of the middle, pan to -510", Game::Velmora, {700, 200}, {0, 0}, {-510, 0}},
        {"A: item near the right edge brought into view",
         Game::Velmora,
         {1000, 200},
         {0, 0},
         {-1024, 0}},
        {"A: item near the bottom brought into view", Game::Velmora, {300, 460}, {0, 0}, {0, -600}},
        {"C: item at the right edge", Game::Ossenby, {1000, 100}, {0, 0}, {-512, 0}},
        {"B: near the middle", Game::Tarrowind, {600, 200}, {0, 0}, {-512, 0}},
    };
    for (const Row& r : rows) {
        useGame(r.game);
        // No level has zoomed in here, so the factor is set by hand to the value a zoom-in would
        // leave.
        Constants::CURRENT_ZOOM_SCALE = Constants::settings().zoomedInFactor;
        const double s = Constants::ZOOM_SCALE_MAX;
        const runtime::Point t = BaseGameScene::panTarget(r.item, r.position, s);
        EXPECT_EQ(t, r.target) << r.what;
        // In Tarrowind only the target itself is compared. For the others the item's place on
        // screen, its position times the scale plus the pan, must also fall inside the view and
        // above kViewBottom.
        if (r.game != Game::Tarrowind) {
            EXPECT_GT(r.item.x * s + t.x, 0) << r.what;
            EXPECT_LT(r.item.x * s + t.x, 1024) << r.what;
            EXPECT_LT(r.item.y * s + t.y, BaseGameScene::kViewBottom) << r.what;
        }
    }
}

TEST_F(ZoomTest, HintWithNothingLeftShowsAndPansNothing) {
    start({Game::Velmora, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::CASUAL});
    // Setting the flag directly leaves the items in place and starts no flight, so the child count
    // below can change only through the hint.
    for (const auto& item : listed()) item->_taken = true;
    const int children = level->numChildren();
    level->onHitClick();
    EXPECT_EQ(level->numChildren(), children);
    EXPECT_FALSE(panel().hintReady());  // the cooldown still starts
}

TEST_F(ZoomTest, DragTipOncePerRunAfterTheFirstZoomIn) {
    for (const Game game : {Game::Velmora, Game::Ossenby}) {
        start({game, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::NORMAL});
        ASSERT_TRUE(Constants::isFirstPlay);
        zoomAt(4, 4);
        EXPECT_FALSE(Constants::isFirstPlay);
        // The last child of the root is the topmost one, which is where a newly opened tip lies.
        const auto tip = root->getChildAt(root->numChildren() - 1);
        EXPECT_TRUE(game == Game::Ossenby
                        ? dynamic_cast<MsgBox*>(tip.get()) != nullptr
                        : dynamic_cast<MessageTextScreeen*>(tip.get()) != nullptr);
        EXPECT_TRUE(Constants::timer->isPause());  // the tip holds the countdown
        harness->advance(600);
        harness->tap(512, 300);
        EXPECT_EQ(tip->parent(), nullptr);
        EXPECT_FALSE(Constants::timer->isPause());
        // Counted with the tip gone. The next two calls zoom out and in again, and a second tip
        // would raise the number.
        const int onRoot = root->numChildren();
        zoomAt(4, 4);
        zoomAt(4, 4);
        EXPECT_EQ(root->numChildren(), onRoot);
        level->destroy();
    }
}

// With 1 s left a tip closed while the last found item flies must not restart the countdown
// that the find paused: the level finishes and the time never runs out.
TEST_F(ZoomTest, TipClosedAfterTheLastFindLeavesTheCountdownPaused) {
    struct Row {
        const char* what;
        Game game;
        bool tipFirst;  // the tip is up before the last find (else: the drag tip after it)
    };
    const Row rows[] = {{"A: drag tip after the last find", Game::Velmora, false},
                        {"A: tip up before the last find", Game::Velmora, true},
                        {"C: drag tip after the last find", Game::Ossenby, false},
                        {"C: tip up before the last find", Game::Ossenby, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        start({r.game, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::NORMAL});
        int timeUps = 0, finished = 0;
        level->addEventListener(CustomEvents::TIME_END, [&](runtime::Event&) { ++timeUps; });
        level->addEventListener(CustomEvents::SCENE_FINISHED, [&](runtime::Event&) { ++finished; });
        while (listed().size() > 1) findFirst();
        // One second is short enough that a countdown wrongly set going again would run out within
        // the long wait at the end.
        panel().timerTextField()->_sTime = 1;
        std::shared_ptr<BaseScene> tip;
        if (r.tipFirst) {
            if (r.game == Game::Ossenby)
                tip = std::make_shared<MsgBox>("TUTORIAL", MsgBox::kClickToClose, "TIP");
            else
                tip = std::make_shared<MessageTextScreeen>("Tutorial", "Tip", true);
            root->addChild(tip);
            ASSERT_TRUE(Constants::timer->isPause());
            // Hidden, the tip stays on the root and keeps its hold on the countdown.
            tip->setVisible(false);  // out of the way of the tap on the item
        }
        harness->advance(600);
        tapItem(*listed().front());
        ASSERT_TRUE(Constants::timer->isPause());
        if (r.tipFirst) {
            // The click is sent straight to the tip, as a hidden object gets no pointer hits.
            tip->dispatchEvent(runtime::MouseEvent(runtime::MouseEvent::CLICK));
        } else {
            // The flag for the first play is still on in this test, so this first zoom-in, made
            // while the item flies, is what opens the drag tip.
            harness->doubleTap(4, 4);
            harness->advance(600);
            // Makes sure the tip really is on top; without it the tap below would close nothing
            // and the case would pass for the wrong reason.
            ASSERT_TRUE(root->getChildAt(root->numChildren() - 1)->name() ==
                        (r.game == Game::Ossenby ? "MsgBox" : "MessageTextScreeen"));
            harness->tap(512, 300);
        }
        EXPECT_FALSE(Constants::isTutorial);
        // Closing the tip ends the tutorial state but must leave the pause that the find made.
        EXPECT_TRUE(Constants::timer->isPause());
        // Eight seconds cover both the item's flight with the finish, which must come exactly
        // once, and the one second a running countdown would need.
        harness->advance(8000);
        EXPECT_EQ(timeUps, 0);
        EXPECT_EQ(finished, 1);
        level->destroy();
    }
}

TEST_F(ZoomTest, LevelLeftWhileZoomedPutsTheFactorBack) {
    start({Game::Velmora, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::CASUAL});
    Constants::isFirstPlay = false;
    zoomAt(4, 4);
    ASSERT_DOUBLE_EQ(Constants::CURRENT_ZOOM_SCALE, 0.5);
    // The factor is static and outlives the level, so leaving while zoomed has to reset it;
    // otherwise the next level would begin at scale 1 with a factor of 0.5.
    level->destroy();
    EXPECT_DOUBLE_EQ(Constants::CURRENT_ZOOM_SCALE, 1);
}

TEST_F(ZoomTest, FinishBlursThenSendsSceneFinished) {
    start({Game::Velmora, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::CASUAL});
    int finished = 0;
    level->addEventListener(CustomEvents::SCENE_FINISHED, [&](runtime::Event& e) {
        ++finished;
        // The event carries the level itself, which tells a listener which scene ended.
        EXPECT_EQ(static_cast<const CustomEvents&>(e)._dataObject.get(), level.get());
    });
    level->finishGameScene();
    // The event is due between 700 and 850 ms after the finish begins, so a change to the blur's
    // length has to keep within these two waits or move them.
    harness->advance(700);
    EXPECT_EQ(finished, 0);
    harness->advance(150);
    EXPECT_EQ(finished, 1);
    // The blur stays on the level after the event. The size is asserted first because the next
    // line indexes the list, and std::get throws if the filter is of another kind.
    ASSERT_EQ(level->filters().size(), 1u);
    EXPECT_EQ(std::get<runtime::BlurFilter>(level->filters()[0]).blurX, 10);
}

TEST_F(ZoomTest, AllTakenIsFalseOnceTheTimeRanOut) {
    start({Game::Velmora, GameMode::ARCADE, HoType::IMAGES, DifficultLevel::EXPERT});
    for (const auto& item : listed()) item->_taken = true;
    EXPECT_TRUE(level->allItemTaken());
    // Stopping the timer stands for the time running out. The items remain marked as taken, so the
    // answer changes through the timer alone: a complete list no longer counts once the time is
    // over.
    Constants::timer->stopTime();
    EXPECT_FALSE(level->allItemTaken());
}

}  // namespace
}  // namespace engine::test
