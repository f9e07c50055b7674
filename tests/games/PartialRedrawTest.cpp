// Each game played headless with every frame drawn twice: redrawing only what changed, and the
// whole stage. The two pictures of every frame are the same, pixel for pixel, through the menu,
// the countdown, zoom and drag, the hint, takes zoomed and not, and the map's dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameRunFixture.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/time/Random.h"
#include "testing/RedrawCheck.h"

namespace gamestest {
namespace {

class PartialRedraw : public GameRunTest, public ::testing::WithParamInterface<const char*> {
  protected:
    void TearDown() override {
        check.reset();
        GameRunTest::TearDown();
    }
    // Taps the first item that takes the pointer; false when there is none.
    bool takeAnItem(const runtime::DisplayObjectContainer& level) {
        for (const auto& child : level.children()) {
            if (child->name().find("_item_") == std::string::npos || !child->mouseEnabled() ||
                !child->visible())
                continue;
            harness->tap(runtime::testing::StageHarness::centreOf(*child));
            return true;
        }
        return false;
    }
    std::unique_ptr<runtime::testing::RedrawCheck> check;
};

TEST_P(PartialRedraw, EveryFrameIsTheWholeStagesPicture) {
    runtime::seedRandom(11);
    check = std::make_unique<runtime::testing::RedrawCheck>(harness->stagePtr());
    open(GetParam());
    harness->advance(800);  // the menu coming up
    const auto opened = stage->callGameStatic("com.quillvane.engine.TestLevel", "open",
                                              {"arcade", "shapes", "normal"});
    ASSERT_TRUE(opened && opened->toBool());
    const auto level =
        std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(find("testLevel"));
    ASSERT_TRUE(level);
    harness->advance(2100);  // countdown ticks
    harness->doubleTap(6, 6);
    harness->advance(600);
    harness->tap(512, 300);  // closes the drag tip
    harness->advance(400);
    harness->drag({600, 320}, {480, 260});
    harness->advance(300);
    const auto hint = find("PanelHo/hint_btn");
    ASSERT_TRUE(hint);
    harness->tap(runtime::testing::StageHarness::centreOf(*hint));
    harness->advance(900);
    EXPECT_TRUE(takeAnItem(*level));
    harness->advance(1200);
    harness->doubleTap(6, 6);  // back out of the zoom
    harness->advance(700);
    EXPECT_TRUE(takeAnItem(*level));
    harness->advance(1500);
    tap(std::string(GetParam()) == "ossenby" ? "PanelHo/menu_btn" : "PanelHo/map_btn");
    harness->advance(1000);

    EXPECT_GT(check->framesCompared(), 100);
    EXPECT_GT(check->partialFrames(), 20);
    EXPECT_EQ(check->framesDiffering(), 0) << check->firstDifference();
}

INSTANTIATE_TEST_SUITE_P(Games, PartialRedraw, ::testing::Values("velmora", "tarrowind", "ossenby"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace gamestest
