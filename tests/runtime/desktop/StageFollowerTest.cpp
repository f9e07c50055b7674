#include "runtime/desktop/StageFollower.h"

#include <gtest/gtest.h>

#include "runtime/display/Stage.h"

namespace runtime {
namespace {

TEST(StageFollower, ModesSetAfterStartTakeEffect) {
    const auto stage = Stage::create(1024, 600);
    StageFollower follower;
    EXPECT_TRUE(follower.update(*stage, 800, 480));  // the first look
    EXPECT_FALSE(follower.update(*stage, 800, 480));
    EXPECT_EQ(stage->stageWidth(), 1024);  // showAll keeps the authored size

    // The host switches to noScale one second after start: the stage takes the window's size.
    stage->setScaleMode(ScaleMode::NoScale);
    stage->setAlign(StageAlign::TopLeft);
    EXPECT_TRUE(follower.update(*stage, 800, 480));
    EXPECT_EQ(stage->stageWidth(), 800);
    EXPECT_EQ(stage->stageHeight(), 480);
    follower.windowResized(*stage, 640, 400);
    EXPECT_EQ(stage->stageWidth(), 640);

    // An align change alone asks for a new present and leaves the size.
    stage->setAlign(StageAlign::Bottom);
    EXPECT_TRUE(follower.update(*stage, 640, 400));
    EXPECT_EQ(stage->stageWidth(), 640);

    stage->setScaleMode(ScaleMode::ExactFit);
    EXPECT_TRUE(follower.update(*stage, 640, 400));
    follower.windowResized(*stage, 500, 300);
    EXPECT_EQ(stage->stageWidth(), 640);  // only noScale follows the window
}

}  // namespace
}  // namespace runtime
