/*
 * Checks the recorded vector drawing of Graphics without rendering it: which points count as hit,
 * how large the bounds are, and what the command list holds. Each hit-test row draws into a fresh
 * Graphics, so no fill or line style carries over. Several points are chosen inside the bounding
 * box but outside the shape, to show that the test follows the outline.
 */
#include <gtest/gtest.h>

#include "runtime/display/Graphics.h"

namespace runtime {
namespace {

TEST(Graphics, HitTestTable) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the drawing lambdas capture nothing.
        void (*draw)(Graphics&);
        Point at;
        bool hit;
    };
    const Case cases[] = {
        {"rect inside",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawRect(0, 0, 10, 10);
         },
         {5, 5},
         true},
        {"rect outside",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawRect(0, 0, 10, 10);
         },
         {15, 5},
         false},
        {"alpha 0 fill",
         [](Graphics& g) {
             // A fully transparent fill still counts as filled.
             g.beginFill(0, 0);
             g.drawRect(0, 0, 10, 10);
         },
         {5, 5},
         true},
        {"no fill, no line", [](Graphics& g) { g.drawRect(0, 0, 10, 10); }, {5, 5}, false},
        {"hole by even-odd",
         [](Graphics& g) {
             // (15, 15) lies in both rectangles; under the even-odd rule two overlapping outlines
             // cancel out.
             g.beginFill(0);
             g.drawRect(0, 0, 30, 30);
             g.drawRect(10, 10, 10, 10);
         },
         {15, 15},
         false},
        {"circle edge",
         [](Graphics& g) {
             // The point is about 10.18 from the centre, just beyond the radius of 10, though
             // still within the circle's bounding box.
             g.beginFill(0);
             g.drawCircle(0, 0, 10);
         },
         {7.2, 7.2},
         false},
        {"circle inside",
         [](Graphics& g) {
             g.beginFill(0);
             g.drawCircle(0, 0, 10);
         },
         {6, 6},
         true},
        {"round corner cut",
         [](Graphics& g) {
             // An ellipse size of 40 means a corner radius of 20 around (20, 20). (2, 2) is about
             // 25.5 away from there and falls in the cut corner.
             g.beginFill(0);
             g.drawRoundRect(0, 0, 100, 50, 40);
         },
         {2, 2},
         false},
        {"round rect middle",
         [](Graphics& g) {
             // Just as close to the top edge, but on its straight part between the corners.
             g.beginFill(0);
             g.drawRoundRect(0, 0, 100, 50, 40);
         },
         {50, 2},
         true},
        {"path triangle",
         [](Graphics& g) {
             // The side from (0, 20) back to the start is not drawn, yet the fill covers (4, 4): 4
             // + 4 stays below the slanted side x + y = 20.
             g.beginFill(0);
             g.moveTo(0, 0);
             g.lineTo(20, 0);
             g.lineTo(0, 20);
             g.endFill();
         },
         {4, 4},
         true},
        {"path triangle outside",
         [](Graphics& g) {
             g.beginFill(0);
             g.moveTo(0, 0);
             g.lineTo(20, 0);
             g.lineTo(0, 20);
         },
         {15, 15},
         false},
        {"stroke only",
         [](Graphics& g) {
             g.lineStyle(4, 0xFF);
             g.moveTo(0, 0);
             g.lineTo(100, 0);
         },
         {50, 1.5},
         true},
        {"gradient fill",
         [](Graphics& g) {
             g.beginGradientFill(gfx::GradientType::Linear, {0, 0xFFFFFF}, {1, 1}, {0, 255},
                                 Matrix::createGradientBox(10, 10));
             g.drawRect(0, 0, 10, 10);
         },
         {5, 5},
         true},
    };
    for (const auto& c : cases) {
        Graphics g;
        c.draw(g);
        EXPECT_EQ(g.hitTest(c.at), c.hit) << c.name;
    }
}

TEST(Graphics, BoundsIncludeStrokesAndClearEmpties) {
    Graphics g;
    EXPECT_TRUE(g.bounds().isEmpty());
    g.lineStyle(2, 0);
    g.beginFill(0);
    // Half of the 2 wide stroke lies outside the rectangle, so each edge moves out by 1: x and y
    // become 9, the size 22 x 12.
    g.drawRect(10, 10, 20, 10);
    EXPECT_EQ(g.bounds(), (Rectangle{9, 9, 22, 12}));
    g.clear();
    EXPECT_TRUE(g.empty());
    EXPECT_TRUE(g.bounds().isEmpty());
}

TEST(Graphics, CommandsKeepWhatWasDrawn) {
    Graphics g;
    // Only two alphas are given for three colours, so the third colour and its ratio are dropped.
    g.beginGradientFill(gfx::GradientType::Linear, {0xFF0000, 0x00FF00, 0x0000FF}, {1, 0.5},
                        {0, 128, 255});
    g.drawRoundRect(0, 0, 10, 10, 4);
    ASSERT_EQ(g.commands().size(), 2u);
    const auto& fill = std::get<gfx::BeginGradientFill>(g.commands()[0]);
    EXPECT_EQ(fill.colors.size(), 2u);  // trimmed to the shortest list
    EXPECT_EQ(fill.ratios, (std::vector<double>{0, 128}));
    // The call gave one ellipse size, which serves for the height as well.
    EXPECT_EQ(std::get<gfx::DrawRoundRect>(g.commands()[1]).ellipseHeight, 4);
}

}  // namespace
}  // namespace runtime
