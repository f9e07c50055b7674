// Small scenes compared with the pictures in tests/golden/runtime/render (QV_UPDATE_GOLDENS=1
// rewrites them).
#include <gtest/gtest.h>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/Snapshot.h"
#include "runtime/text/TextField.h"
#include "testing/GoldenCheck.h"

namespace runtime {
namespace {

using testing::expectGolden;

// Draws a five-pointed star around the origin. Ten steps of 36 degrees alternate between radius 8
// and radius 20, starting from the top tip: i = 1 lies at -54 degrees on the inner radius, and i =
// 10 is back at the top on the outer one, which closes the outline.
std::shared_ptr<Shape> star(std::uint32_t color) {
    auto s = std::make_shared<Shape>();
    Graphics& g = s->graphics();
    g.lineStyle(2, 0x202020);
    g.beginFill(color);
    g.moveTo(0, -20);
    for (int i = 1; i <= 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? 8 : 20;
        g.lineTo(r * std::cos(a), r * std::sin(a));
    }
    g.endFill();
    return s;
}

// A rounded board with an outline and three colours running across it at 45 degrees, the middle
// one at ratio 128, about halfway. The gradient box has the board's own size, so the colours span
// it.
std::shared_ptr<Shape> gradientBoard(double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().lineStyle(1, 0x000000);
    s->graphics().beginGradientFill(gfx::GradientType::Linear, {0xFFCC00, 0x3366FF, 0x993399},
                                    {1, 1, 1}, {0, 128, 255},
                                    Matrix::createGradientBox(w, h, M_PI / 4));
    s->graphics().drawRoundRect(0, 0, w, h, 16);
    s->graphics().endFill();
    return s;
}

// Opaque blue pixels alternate with orange ones at alpha 0x80. Scenes using it therefore test
// partial alpha as well as colour.
std::shared_ptr<BitmapData> checker() {
    auto d = std::make_shared<BitmapData>(4, 4, true, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) d->setPixel32(x, y, (x + y) % 2 ? 0xFF2255AA : 0x80FFAA00);
    return d;
}

TEST(Golden, Transforms) {
    auto root = std::make_shared<Sprite>();
    // addChild hands back the child, so it can be placed in the same statement.
    root->addChild(gradientBoard(100, 60))->setPosition(4, 4);
    auto a = root->addChild(star(0xFF3333));
    a->setPosition(40, 40);
    a->setRotation(20);
    auto group = root->addChild(std::make_shared<Sprite>());
    group->setPosition(90, 40);
    // Unequal scales together with a rotation on the parent distort the star inside, which a plain
    // position and angle would not exercise.
    group->setScaleX(1.5);
    group->setScaleY(0.75);
    group->setRotation(-30);
    group->addChild(star(0x33CC33));
    auto circle = std::make_shared<Shape>();
    // The box is 30 wide and shifted by -15, which centres the gradient on the origin, where the
    // circle of radius 15 is drawn.
    circle->graphics().beginGradientFill(gfx::GradientType::Radial, {0xFFFFFF, 0x0000AA}, {1, 1},
                                         {0, 255}, Matrix::createGradientBox(30, 30, 0, -15, -15));
    circle->graphics().drawCircle(0, 0, 15);
    circle->setPosition(100, 80);
    circle->setAlpha(0.7);
    root->addChild(circle);
    expectGolden(snapshot(*root, 128, 100), "runtime/render/transforms");
}

TEST(Golden, Masks) {
    auto root = std::make_shared<Sprite>();
    auto board = root->addChild(gradientBoard(96, 64));
    auto mask = std::make_shared<Shape>();
    mask->graphics().beginFill(0);
    // The two circles share one fill but do not touch: their centres are about 40.2 apart and
    // their radii add up to 38. The mask thus has two separate openings.
    mask->graphics().drawCircle(30, 30, 22);
    mask->graphics().drawCircle(70, 34, 16);
    root->addChild(mask);
    board->setMask(mask);
    // A bitmap mask keeps what its pixels cover, their alpha included.
    auto pic = std::make_shared<Bitmap>(checker());
    // Four pixels at scale 6 make a 24 pixel square, from (0, 66) to (24, 90). The ellipse spans x
    // 4 to 64 and y 70 to 86, so it cuts the square on several sides.
    pic->setScale(6);
    pic->setPosition(0, 66);
    auto picMask = std::make_shared<Shape>();
    picMask->graphics().beginFill(0);
    picMask->graphics().drawEllipse(4, 70, 60, 16);
    root->addChild(pic);
    root->addChild(picMask);
    pic->setMask(picMask);
    expectGolden(snapshot(*root, 96, 96), "runtime/render/masks");
}

TEST(Golden, Tints) {
    auto root = std::make_shared<Sprite>();
    // The default transform comes first as the unchanged picture to compare the other four with.
    const ColorTransform cts[] = {ColorTransform{}, ColorTransform::fullTint(0x000000),
                                  ColorTransform::tint(0xFF0000, 0.5), ColorTransform::negative(),
                                  ColorTransform{0.5, 1, 1, 1, 0, 0, 80, 0}};
    for (int i = 0; i < 5; ++i) {
        auto s = root->addChild(star(0xFFAA00));
        s->setPosition(22 + i * 40, 22);
        s->setColorTransform(cts[i]);
        // The same transform is applied to a drawn shape and to a bitmap in each column, so a
        // difference between the two ways of drawing shows up in the picture. At scale 8 the
        // checker is 32 pixels wide and fits the 40 pixel column step.
        auto b = root->addChild(std::make_shared<Bitmap>(checker()));
        b->setScale(8);
        b->setPosition(6 + i * 40, 48);
        b->setColorTransform(cts[i]);
    }
    expectGolden(snapshot(*root, 200, 84), "runtime/render/tints");
}

TEST(Golden, Filters) {
    auto root = std::make_shared<Sprite>();
    const FilterList lists[] = {
        {BlurFilter{6, 6, 1}},
        {GlowFilter{0x00AAFF, 1, 10, 10, 2, 1, false, false}},
        {GlowFilter{0xFFFFFF, 1, 8, 8, 2, 1, true, false}},
        {DropShadowFilter{5, 45, 0x000000, 0.7, 4, 4, 1, 1, false, false, false}},
        {BlurFilter{2, 12, 1}, GlowFilter{0xFF00FF, 0.8, 6, 6, 3, 1, false, true}},
    };
    for (int i = 0; i < 5; ++i) {
        auto s = root->addChild(star(0xFFCC00));
        s->setPosition(24 + i * 44, 30);
        s->setFilters(lists[i]);
    }
    // The opaque mid grey 0xFF808080 lets both the white glow and the black shadow stand out.
    expectGolden(snapshot(*root, 220, 60, 0xFF808080), "runtime/render/filters");
}

TEST(Golden, TextAlignmentAndWrapping) {
    auto root = std::make_shared<Sprite>();
    const char* aligns[] = {"left", "center", "right"};
    for (int i = 0; i < 3; ++i) {
        auto t = std::make_shared<TextField>();
        // The flag i == 1 is set just for the centred line, giving that row a different style.
        t->setDefaultTextFormat(TextFormat("Arial", 14, 0x102040, i == 1, false, aligns[i]));
        t->setWidth(190);
        t->setHeight(20);
        t->setBorder(true);
        t->setText(std::string("Align ") + aligns[i]);
        // Rows are 20 high and 22 apart, at y 4, 26 and 48, so the last ends at 68, clear of the
        // wrapped text at 72.
        t->setPosition(5, 4 + i * 22);
        root->addChild(t);
    }
    auto wrapped = std::make_shared<TextField>();
    wrapped->setDefaultTextFormat(TextFormat("_Komix", 13, 0x883300));
    wrapped->setWordWrap(true);
    wrapped->setMultiline(true);
    wrapped->setWidth(190);
    // No height is set for this field, unlike the rows above; the width of 190 decides where the
    // lines break.
    wrapped->setAutoSize("left");
    wrapped->setBackground(true);
    wrapped->setBackgroundColor(0xFFEECC);
    wrapped->setText("Find every hidden item before the time runs out.");
    wrapped->setPosition(5, 72);
    root->addChild(wrapped);
    expectGolden(snapshot(*root, 200, 120), "runtime/render/text", testing::looseText());
}

}  // namespace
}  // namespace runtime
