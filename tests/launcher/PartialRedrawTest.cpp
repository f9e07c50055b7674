// The launcher played headless with every frame drawn twice, redrawing only what changed and the
// whole stage: the pictures are the same, pixel for pixel, through the intro, the category
// screen, a game's start from its tile, its quit and the way back.
#include <gtest/gtest.h>

#include <memory>

#include "LauncherFixture.h"
#include "testing/RedrawCheck.h"

namespace launchertest {
namespace {

TEST_F(LauncherTest, EveryFrameIsTheWholeStagesPicture) {
    auto check = std::make_unique<runtime::testing::RedrawCheck>(harness->stagePtr());
    openCategoryScreen();
    tapTile("velmora");
    harness->advance(600);
    ASSERT_TRUE(find("MainApp/Main/Menu"));
    harness->tap(runtime::testing::StageHarness::centreOf(*find("MainApp/Main/Menu/4")));
    harness->advance(1000);
    EXPECT_GT(check->framesCompared(), 20);
    EXPECT_GT(check->partialFrames(), 10);
    EXPECT_EQ(check->framesDiffering(), 0) << check->firstDifference();
}

}  // namespace
}  // namespace launchertest
