/*
 * Checks the arithmetic that places a 200 x 100 stage inside a window of another size.
 * computeViewport yields a scale per axis and an offset in window pixels, and the same Viewport
 * then turns window points back into stage points. Nothing here opens a window.
 */
#include "runtime/desktop/Viewport.h"

#include <gtest/gtest.h>

#include <string>

namespace runtime {
namespace {

TEST(Viewport, ScaleModesPlaceTheStage) {
    struct Case {
        const char* mode;
        int w, h;
        Viewport expected;
    };
    // Stage 200 x 100.
    const Case cases[] = {
        {"showAll", 400, 400, {0, 100, 2, 2}},    // letterbox top and bottom
        {"showAll", 300, 100, {50, 0, 1, 1}},     // pillarbox
        {"noBorder", 400, 400, {-200, 0, 4, 4}},  // cropped at the sides
        {"exactFit", 400, 400, {0, 0, 2, 4}},
        {"noScale", 400, 400, {100, 150, 1, 1}},  // centred until the stage takes the window size
        {"unknown", 200, 100, {0, 0, 1, 1}},
        {"EXACTFIT", 100, 50, {0, 0, 0.5, 0.5}},
    };
    // The first row scales by the smaller of 400/200 and 400/100, so by 2; the stage is then 200
    // high and half of the spare 200 gives offset 100. noBorder takes the larger, 4: the stage is
    // 800 wide and (400 - 800) / 2 gives -200.
    for (const Case& c : cases) {
        // A name for which parseScaleMode has no value falls back to ShowAll.
        const Viewport v = computeViewport(parseScaleMode(c.mode).value_or(ScaleMode::ShowAll), c.w,
                                           c.h, 200, 100);
        EXPECT_DOUBLE_EQ(v.offsetX, c.expected.offsetX) << c.mode;
        EXPECT_DOUBLE_EQ(v.offsetY, c.expected.offsetY) << c.mode;
        EXPECT_DOUBLE_EQ(v.scaleX, c.expected.scaleX) << c.mode;
        EXPECT_DOUBLE_EQ(v.scaleY, c.expected.scaleY) << c.mode;
    }
}

TEST(Viewport, AlignPlacesTheStageInTheFreeSpace) {
    struct Case {
        ScaleMode mode;
        StageAlign align;
        int w, h;
        double x, y;
    };
    // Stage 200 x 100.
    const Case cases[] = {
        {ScaleMode::ShowAll, StageAlign::Center, 400, 400, 0, 100},
        {ScaleMode::ShowAll, StageAlign::Top, 400, 400, 0, 0},
        {ScaleMode::ShowAll, StageAlign::Bottom, 400, 400, 0, 200},
        {ScaleMode::ShowAll, StageAlign::Left, 300, 100, 0, 0},
        {ScaleMode::ShowAll, StageAlign::BottomRight, 300, 100, 100, 0},
        {ScaleMode::NoBorder, StageAlign::Bottom, 400, 400, -200, 0},
        {ScaleMode::NoBorder, StageAlign::TopLeft, 400, 400, 0, 0},
        {ScaleMode::NoBorder, StageAlign::Right, 400, 400, -400, 0},
        {ScaleMode::NoScale, StageAlign::TopLeft, 400, 400, 0, 0},
        {ScaleMode::NoScale, StageAlign::Center, 400, 300, 100, 100},
        {ScaleMode::NoScale, StageAlign::BottomRight, 400, 300, 200, 200},
        {ScaleMode::ExactFit, StageAlign::BottomRight, 400, 300, 0, 0},
    };
    // The free space is the window size minus the scaled stage, and it is negative when the stage
    // is cropped. For noBorder at the right that is 400 - 800 = -400, which puts the right edges
    // together.
    for (const Case& c : cases) {
        // Several rows share a mode, so a failure names the align too.
        SCOPED_TRACE(std::string(nameOf(c.mode)) + " " + std::string(nameOf(c.align)));
        const Viewport v = computeViewport(c.mode, c.w, c.h, 200, 100, c.align);
        EXPECT_DOUBLE_EQ(v.offsetX, c.x);
        EXPECT_DOUBLE_EQ(v.offsetY, c.y);
    }
}

TEST(Viewport, WindowPointsMapBackToStage) {
    // Scale 2 and offset (0, 100): window y 300 maps to (300 - 100) / 2 = 100.
    const Viewport v = computeViewport(ScaleMode::ShowAll, 400, 400, 200, 100);
    EXPECT_DOUBLE_EQ(v.toStageX(200), 100);
    EXPECT_DOUBLE_EQ(v.toStageY(100), 0);
    EXPECT_DOUBLE_EQ(v.toStageY(300), 100);
}

}  // namespace
}  // namespace runtime
