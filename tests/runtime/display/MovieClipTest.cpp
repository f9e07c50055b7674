/*
 * Moves a three-frame clip by jumps, by playback and by tweening its frame number, and checks
 * which children and labels each frame shows. Each frame holds one shape of its own, so the child
 * found at index 0 tells which frame's content is in place. Time comes from the manual clock of
 * the fixture: a test advances the loop by one frame's length for each step it wants.
 */
#include "StageFixture.h"
#include "runtime/display/MovieClip.h"

namespace runtime {
namespace {

using MovieClipTest = StageTest;

// Appends to `art`, so for the first clip built with a vector frame f shows art[f - 1]; a second
// clip's shapes follow at 3 to 5.
std::shared_ptr<MovieClip> threeFrames(std::vector<std::shared_ptr<Shape>>& art) {
    auto clip = std::make_shared<MovieClip>();
    clip->setTotalFrames(3);
    for (int f = 1; f <= 3; ++f) {
        art.push_back(boxShape("art" + std::to_string(f), 10, 10));
        clip->setFrameChildren(f, {art.back()});
    }
    clip->addFrameLabel("open", 2);
    return clip;
}

TEST_F(MovieClipTest, GotoLabelsAndFrameChildren) {
    std::vector<std::shared_ptr<Shape>> art;
    auto clip = stage->addChild(threeFrames(art));
    auto extra = clip->addChild(boxShape("extra", 1, 1));  // added by code: stays on top
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->totalFrames(), 3);
    clip->gotoAndStop("open");
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(clip->currentLabel(), "open");
    // The jump puts frame 2's shape at index 0 and takes frame 1's shape off the clip, while the
    // child added by code keeps its place above.
    EXPECT_EQ(clip->getChildAt(0), art[1]);
    EXPECT_EQ(art[0]->parent(), nullptr);
    EXPECT_EQ(clip->getChildAt(1), extra);
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->currentLabel(), "open");  // the nearest label before
    EXPECT_EQ(clip->currentFrameLabel(), "");
    // Frame numbers out of range are clamped: 99 lands on the last frame, 0 on the first.
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 3);
    clip->gotoAndStop(0);
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->gotoAndStop("missing");  // logged, ignored
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(MovieClipTest, PlayingClipsAdvanceWithTheStageFramesAndLoop) {
    std::vector<std::shared_ptr<Shape>> art;
    auto clip = stage->addChild(threeFrames(art));
    auto offStage = threeFrames(art);
    const double frameMs = 1000.0 / Loop::current().frameRate();
    std::vector<int> frames;
    clip->addEventListener(Event::ENTER_FRAME,
                           [&](Event&) { frames.push_back(clip->currentFrame()); });
    for (int i = 0; i < 4; ++i) Loop::current().advance(frameMs);
    // The clip starts on frame 1 and moves on before ENTER_FRAME is heard, so the first entry is
    // 2; after 3 it wraps to 1.
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 1, 2}));
    EXPECT_EQ(offStage->currentFrame(), 2);  // off the stage, it plays too
    clip->stop();
    Loop::current().advance(frameMs);
    EXPECT_EQ(clip->currentFrame(), 2);
    clip->gotoAndPlay(1);
    Loop::current().advance(frameMs);
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST_F(MovieClipTest, FrameScriptsAndFrameTween) {
    std::vector<std::shared_ptr<Shape>> art;
    auto clip = threeFrames(art);
    // The script runs on arrival at frame 3, so two advances reach it and the other three change
    // nothing.
    clip->addFrameScript(3, [&] { clip->stop(); });
    const double frameMs = 1000.0 / Loop::current().frameRate();
    for (int i = 0; i < 5; ++i) Loop::current().advance(frameMs);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_TRUE(clip->tweenSet("frame", 1.6));
    double f = 0;
    EXPECT_TRUE(clip->tweenGet("frame", f));
    // A clip has whole frames only: 1.6 is rounded to 2, where cutting it off would give 1.
    EXPECT_EQ(f, 2);
}

TEST_F(MovieClipTest, FramesWithoutTheirOwnChildrenShowTheKeyframeBefore) {
    auto clip = std::make_shared<MovieClip>();
    auto a = boxShape("a", 1, 1);
    clip->setTotalFrames(4);
    clip->setFrameChildren(1, {a});
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->getChildAt(0), a);
}

}  // namespace
}  // namespace runtime
