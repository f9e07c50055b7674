#include "runtime/desktop/Viewport.h"

#include <gtest/gtest.h>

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
        {"exactFit", 400, 400, {0, 0, 2, 4}},    {"noScale", 400, 400, {0, 0, 1, 1}},
        {"unknown", 200, 100, {0, 0, 1, 1}},     {"EXACTFIT", 100, 50, {0, 0, 0.5, 0.5}},
    };
    for (const Case& c : cases) {
        const Viewport v = computeViewport(parseScaleMode(c.mode).value_or(ScaleMode::ShowAll), c.w,
                                           c.h, 200, 100);
        EXPECT_DOUBLE_EQ(v.offsetX, c.expected.offsetX) << c.mode;
        EXPECT_DOUBLE_EQ(v.offsetY, c.expected.offsetY) << c.mode;
        EXPECT_DOUBLE_EQ(v.scaleX, c.expected.scaleX) << c.mode;
        EXPECT_DOUBLE_EQ(v.scaleY, c.expected.scaleY) << c.mode;
    }
}

TEST(Viewport, WindowPointsMapBackToStage) {
    const Viewport v = computeViewport(ScaleMode::ShowAll, 400, 400, 200, 100);
    EXPECT_DOUBLE_EQ(v.toStageX(200), 100);
    EXPECT_DOUBLE_EQ(v.toStageY(100), 0);
    EXPECT_DOUBLE_EQ(v.toStageY(300), 100);
}

}  // namespace
}  // namespace runtime
