// Pixel checks of the renderer that hold on any machine.
#include "runtime/render/Renderer.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "runtime/core/Log.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayRevision.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Snapshot.h"
#include "runtime/text/TextField.h"
#include "runtime/time/Loop.h"
#include "testing/GoldenCheck.h"
#include "testing/RedrawCheck.h"

namespace runtime {
namespace {

// A shape whose only drawing is one filled rectangle. The x and y go into the drawing, while the
// shape's own position stays at its default, so a later setX or setPosition adds to them. The
// alpha belongs to the fill, not to the object, which setAlpha controls separately.
std::shared_ptr<Shape> box(std::uint32_t color, double x, double y, double w, double h,
                           double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(color, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// Pixels are read as 0xAARRGGBB: for 0xff800080 the three helpers give red 128, green 0 and blue
// 128. The mask after the shift keeps the alpha byte out of the red value.
int red(std::uint32_t p) {
    return (p >> 16) & 0xff;
}
int green(std::uint32_t p) {
    return (p >> 8) & 0xff;
}
int blue(std::uint32_t p) {
    return p & 0xff;
}

TEST(Renderer, NestedTransformsPlaceContent) {
    auto outer = std::make_shared<Sprite>();
    outer->setPosition(20, 10);
    outer->setScale(2);
    auto inner = std::make_shared<Sprite>();
    inner->setPosition(5, 5);
    // A turn of 90 degrees takes (x, y) to (-y, x), so the 10 by 2 box spans x -2 to 0 and y 0 to
    // 10. Adding (5, 5) gives x 3 to 5 and y 5 to 15; doubling and adding (20, 10) gives x 26 to
    // 30 and y 20 to 40 in the snapshot. Applying the steps in another order would land elsewhere.
    inner->setRotation(90);  // clockwise: +x goes down
    inner->addChild(box(0xFF0000, 0, 0, 10, 2));
    outer->addChild(inner);
    const Surface s = snapshot(*outer, 64, 64);
    // The bar runs from (30, 20) downwards, 20 long and 4 wide (to the left).
    EXPECT_EQ(s.pixel(28, 30), 0xffff0000u);
    // Two pixels above the bar's top edge, then two to the right of its right edge. Both must
    // still show the white that snapshot leaves where nothing is drawn.
    EXPECT_EQ(s.pixel(28, 18), 0xffffffffu);
    EXPECT_EQ(s.pixel(32, 30), 0xffffffffu);
}

TEST(Renderer, AlphaAndVisibility) {
    auto root = std::make_shared<Sprite>();
    auto half = box(0x0000FF, 0, 0, 10, 10);
    half->setAlpha(0.5);
    auto hidden = box(0xFF0000, 10, 0, 10, 10);
    hidden->setVisible(false);
    root->addChild(half);
    root->addChild(hidden);
    const Surface s = snapshot(*root, 20, 10);
    // Half of blue over white: red is 255 * 0.5 = 127.5, and the tolerance of 2 allows for how
    // alpha and blending round. Blue is 255 in both layers, so the mix leaves it exact.
    EXPECT_NEAR(red(s.pixel(5, 5)), 128, 2);
    EXPECT_EQ(blue(s.pixel(5, 5)), 255);
    // The hidden box would fill x 10 to 20; a red pixel here means visibility was ignored.
    EXPECT_EQ(s.pixel(15, 5), 0xffffffffu);
}

TEST(Renderer, ColorTransformsTintAndNegative) {
    struct Case {
        ColorTransform ct;
        std::uint32_t expected;
    };
    // Each transform is applied to pure red. A full tint replaces the colour, the negative turns
    // (255, 0, 0) into (0, 255, 255), and a half tint mixes red and blue evenly to about (128, 0,
    // 128).
    const Case cases[] = {
        {ColorTransform::fullTint(0x00FF00), 0xff00ff00u},
        {ColorTransform::negative(), 0xff00ffffu},  // red turns cyan
        {ColorTransform::tint(0x0000FF, 0.5), 0xff800080u},
    };
    for (const Case& c : cases) {
        // A vector fill and a bitmap of the same opaque red go through the same cases, so the two
        // kinds of content must agree on the result. The flag is printed on failure to tell which
        // of them was wrong.
        for (bool bitmap : {false, true}) {
            std::shared_ptr<DisplayObject> o;
            if (bitmap)
                o = std::make_shared<Bitmap>(std::make_shared<BitmapData>(8, 8, true, 0xFFFF0000));
            else
                o = box(0xFF0000, 0, 0, 8, 8);
            o->setColorTransform(c.ct);
            const std::uint32_t p = snapshot(*o, 8, 8).pixel(4, 4);
            EXPECT_NEAR(red(p), red(c.expected), 2) << bitmap;
            EXPECT_NEAR(green(p), green(c.expected), 2) << bitmap;
            EXPECT_NEAR(blue(p), blue(c.expected), 2) << bitmap;
        }
    }
}

TEST(Renderer, TextTakesTheColourTransform) {
    auto t = std::make_shared<TextField>();
    t->setDefaultTextFormat(TextFormat("Arial", 40, 0x000000, true));
    t->setText("M");
    t->setColorTransform(ColorTransform::fullTint(0x00FF00));
    const Surface s = snapshot(*t, 60, 60);
    // The glyph's edges are blended with the white behind it, so only its solid inside is pure
    // green. A blend of green and white keeps the green channel at 255, so a pixel low in both red
    // and green can only come from the black text format showing through.
    int green = 0, dark = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            const std::uint32_t p = s.pixel(x, y);
            if (p == 0xff00ff00u) ++green;
            // The local counter hides the function of the same name, so the call has to be
            // qualified with the namespace.
            if (red(p) < 100 && runtime::green(p) < 100) ++dark;
        }
    EXPECT_GT(green, 100);
    EXPECT_EQ(dark, 0);
}

TEST(Renderer, MaskKeepsOnlyItsShape) {
    auto root = std::make_shared<Sprite>();
    auto content = box(0xFF0000, 0, 0, 40, 40);
    auto mask = box(0x000000, 10, 10, 10, 10, 0.0);  // fill alpha does not matter
    root->addChild(content);
    root->addChild(mask);
    // The mask stays on the display list as well, which gives it its place: content shows only in
    // the square from 10 to 20. At (5, 5) and (25, 25) the content has pixels but the mask has
    // none, so white remains.
    content->setMask(mask);
    const Surface s = snapshot(*root, 40, 40);
    EXPECT_EQ(s.pixel(15, 15), 0xffff0000u);
    EXPECT_EQ(s.pixel(5, 5), 0xffffffffu);
    EXPECT_EQ(s.pixel(25, 25), 0xffffffffu);

    // Moving the mask's parent moves the mask.
    auto holder = std::make_shared<Sprite>();
    // Only the mask's parent changes; setMask is not called again, so the link to the content has
    // to outlast the move. The holder's x of 20 shifts the square to x 30 to 40: (35, 15) becomes
    // visible and (15, 15), visible before, is cut away.
    root->removeChild(mask);
    holder->addChild(mask);
    holder->setX(20);
    root->addChild(holder);
    const Surface moved = snapshot(*root, 40, 40);
    EXPECT_EQ(moved.pixel(35, 15), 0xffff0000u);
    EXPECT_EQ(moved.pixel(15, 15), 0xffffffffu);
}

TEST(Renderer, MaskInsideAFilteredContainer) {
    auto root = std::make_shared<Sprite>();
    auto group = root->addChild(std::make_shared<Sprite>());
    group->setPosition(10, 10);
    // A filter makes the group draw through a layer of its own, whose origin need not be the
    // stage's. The mask has to be placed in that layer to match: its square at 20 to 30 in the
    // group, moved by (10, 10), covers 30 to 40 on the stage.
    group->setFilters({GlowFilter{0x0000FF, 1, 2, 2, 1, 1, false, false}});
    auto content = group->addChild(box(0xFF0000, 0, 0, 40, 40));
    auto mask = group->addChild(box(0x000000, 20, 20, 10, 10));
    content->setMask(mask);
    const Surface s = snapshot(*root, 64, 64);
    EXPECT_EQ(s.pixel(35, 35), 0xffff0000u);  // the mask's square, in stage pixels
    // This point is inside the content but outside the mask, and 15 pixels from the mask's square,
    // too far for a glow with a blur of 2 to reach.
    EXPECT_EQ(s.pixel(15, 15), 0xffffffffu);
}

TEST(Renderer, FiltersReachBeyondTheContent) {
    struct Case {
        FilterList filters;
        int x, y;  // a pixel outside the box that the filter colours
        bool insideStays;
    };
    // The box covers 20 to 40 both ways, so (18, 30) is two pixels beyond its left edge. The
    // shadow is shifted 6 pixels at 45 degrees, about 4.2 along each axis, so its corner reaches
    // about 44.2 and (43, 43) lies in it but outside the box. Blur alters the content itself, so
    // its inside is left unchecked.
    const Case cases[] = {
        {{BlurFilter{8, 8, 1}}, 18, 30, false},
        {{GlowFilter{0x00FF00, 1, 8, 8, 2, 1, false, false}}, 18, 30, true},
        {{DropShadowFilter{6, 45, 0x000000, 1, 2, 2, 1, 1, false, false, false}}, 43, 43, true},
    };
    for (const Case& c : cases) {
        auto o = box(0xFF0000, 20, 20, 20, 20);
        o->setFilters(c.filters);
        const Surface s = snapshot(*o, 64, 64);
        EXPECT_NE(s.pixel(c.x, c.y), 0xffffffffu) << c.x;
        // A pixel far from the box must stay white, so a filter that coloured the whole surface
        // would fail here even though the check above passes.
        EXPECT_EQ(s.pixel(2, 2), 0xffffffffu);
        if (c.insideStays) {
            EXPECT_EQ(s.pixel(30, 30), 0xffff0000u);
        }
    }
}

TEST(Renderer, BitmapSmoothingChoosesTheFilter) {
    // One black and one white pixel scaled by 16 put their border at x 16 and their centres at 8
    // and 24. The pixel at 14 belongs to the black one, so without smoothing it is exactly 0. With
    // linear smoothing its centre is (14.5 - 8) / 16, about 0.4, of the way to white; the limit of
    // 10 leaves ample room below that.
    auto data = std::make_shared<BitmapData>(2, 1, true, 0xFF000000);
    data->setPixel32(1, 0, 0xFFFFFFFF);
    for (bool smooth : {false, true}) {
        auto b = std::make_shared<Bitmap>(data, smooth);
        b->setScale(16);
        const std::uint32_t mid = snapshot(*b, 32, 16).pixel(14, 8);
        if (smooth) {
            EXPECT_GT(red(mid), 10);
        } else {
            EXPECT_EQ(red(mid), 0);
        }
    }
}

TEST(Renderer, UnchangedStageIsNotDrawnAgain) {
    // The loop is shared by the whole process, so each test that creates a stage resets it first,
    // before Stage::create, to start from no earlier test's state.
    Loop::current().reset();
    auto stage = Stage::create(32, 16);
    auto b = stage->addChild(box(0x00FF00, 0, 0, 8, 8));
    Renderer r;
    Surface frame;
    EXPECT_TRUE(r.renderStage(*stage, frame));
    // Nothing changed since the last call, so renderStage reports that it drew nothing and leaves
    // the frame as it was. This is the one skipped frame counted at the end; the calls before and
    // after it both draw.
    EXPECT_FALSE(r.renderStage(*stage, frame));
    b->setX(10);
    EXPECT_TRUE(r.renderStage(*stage, frame));
    EXPECT_EQ(frame.pixel(12, 4), 0xff00ff00u);
    EXPECT_EQ(r.framesSkipped(), 1u);
}

// Every kind of visual change makes the next frame draw again.
TEST(Renderer, EachKindOfChangeRedrawsTheFrame) {
    struct Case {
        const char* what;
        // Plain function pointers suit lambdas without captures, so a change can reach the scene
        // only through these parameters, and the table can be built before any scene exists.
        void (*change)(Sprite& root, Shape& shape, Bitmap& picture, TextField& text);
    };
    const Case cases[] = {
        {"alpha", [](Sprite&, Shape& s, Bitmap&, TextField&) { s.setAlpha(0.5); }},
        {"visible", [](Sprite&, Shape& s, Bitmap&, TextField&) { s.setVisible(false); }},
        {"graphics", [](Sprite&, Shape& s, Bitmap&, TextField&) { s.graphics().clear(); }},
        {"filters",
         [](Sprite&, Shape& s, Bitmap&, TextField&) {
             s.setFilters({BlurFilter{4, 4, 1}});
         }},
        {"colour", [](Sprite&, Shape& s, Bitmap&,
                      TextField&) { s.setColorTransform(ColorTransform::negative()); }},
        {"pixels", [](Sprite&, Shape&, Bitmap& b,
                      TextField&) { b.bitmapData()->setPixel32(0, 0, 0xFF0000FF); }},
        {"text", [](Sprite&, Shape&, Bitmap&, TextField& t) { t.setText("changed"); }},
        {"removal", [](Sprite& r, Shape& s, Bitmap&, TextField&) { r.removeChild(&s); }},
    };
    for (const Case& c : cases) {
        // The scene, the stage and the renderer are made anew for each case, so a change cannot
        // count as seen because of what an earlier case did.
        Loop::current().reset();
        auto stage = Stage::create(40, 20);
        auto root = stage->addChild(std::make_shared<Sprite>());
        auto shape = root->addChild(box(0x00FF00, 0, 0, 8, 8));
        auto picture =
            root->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(2, 2, true, 0)));
        picture->setPosition(10, 0);
        auto text = root->addChild(std::make_shared<TextField>());
        text->setText("text");
        text->setPosition(14, 0);
        Renderer r;
        Surface frame;
        ASSERT_TRUE(r.renderStage(*stage, frame)) << c.what;
        // Without this check the last one would prove nothing: the stage has to be settled, with
        // an unforced call drawing nothing, before a redraw can be put down to the change.
        ASSERT_FALSE(r.renderStage(*stage, frame)) << c.what;
        c.change(*root, *shape, *picture, *text);
        EXPECT_TRUE(r.renderStage(*stage, frame)) << c.what;
    }
}

// Each kind of change redraws where the object was and is, not the whole frame, and the frame
// is the whole stage's picture pixel for pixel.
TEST(Renderer, EachKindOfChangeRedrawsOnlyWhereItWasAndIs) {
    struct Case {
        const char* what;
        void (*change)(Sprite& root, Shape& shape, Bitmap& picture, TextField& text);
        // The least area that must be redrawn, not its exact extent. Moving the 10 by 10 shape
        // from x 10 to 15 touches x 10 to 25, hence {10, 10, 15, 10}; doubling its size gives 20
        // by 20 from the same corner. For the rotation only the old square is listed, though the
        // turned shape reaches beyond it.
        Rectangle changed;  // stage pixels that must be redrawn
    };
    const Case cases[] = {
        {"position", [](Sprite&, Shape& s, Bitmap&, TextField&) { s.setX(15); }, {10, 10, 15, 10}},
        {"scale", [](Sprite&, Shape& s, Bitmap&, TextField&) { s.setScale(2); }, {10, 10, 20, 20}},
        {"rotation",
         [](Sprite&, Shape& s, Bitmap&, TextField&) { s.setRotation(45); },
         {10, 10, 10, 10}},
        {"alpha",
         [](Sprite&, Shape& s, Bitmap&, TextField&) { s.setAlpha(0.5); },
         {10, 10, 10, 10}},
        {"visible",
         [](Sprite&, Shape& s, Bitmap&, TextField&) { s.setVisible(false); },
         {10, 10, 10, 10}},
        {"graphics",
         [](Sprite&, Shape& s, Bitmap&, TextField&) { s.graphics().clear(); },
         {10, 10, 10, 10}},
        {"filters",
         [](Sprite&, Shape& s, Bitmap&, TextField&) {
             // The listed area {6, 6, 18, 18} is the shape's square widened by 4 pixels on each
             // side, so redrawing just the shape's own bounds is not enough once a glow is added.
             s.setFilters({GlowFilter{0xFF0000, 1, 6, 6, 2, 1, false, false}});
         },
         {6, 6, 18, 18}},
        {"colour",
         [](Sprite&, Shape& s, Bitmap&, TextField&) {
             s.setColorTransform(ColorTransform::negative());
         },
         {10, 10, 10, 10}},
        {"pixels",
         [](Sprite&, Shape&, Bitmap& b, TextField&) {
             b.bitmapData()->setPixel32(0, 0, 0xFF0000FF);
         },
         {100, 10, 1, 1}},
        {"text",
         [](Sprite&, Shape&, Bitmap&, TextField& t) { t.setText("changed"); },
         {140, 10, 20, 10}},
        {"removal",
         [](Sprite& r, Shape& s, Bitmap&, TextField&) { r.removeChild(&s); },
         {10, 10, 10, 10}},
        {"child added",
         [](Sprite& r, Shape&, Bitmap&, TextField&) { r.addChild(box(0x0000FF, 60, 60, 5, 5)); },
         {60, 60, 5, 5}},
        {"order",
         [](Sprite& r, Shape& s, Bitmap&, TextField&) { r.setChildIndex(&s, 3); },
         {10, 10, 10, 10}},
        // The shape inside an unchanged container becomes the mask of an object outside it:
        // no longer drawn where it stands.
        {"made a mask elsewhere",
         [](Sprite& r, Shape& s, Bitmap&, TextField&) {
             // The stage's child 0 is the container and child 1 the ticking box, so the index
             // depends on the order in which the scene is built below. The shape is not moved or
             // edited here: its pixels vanish only because another object now uses it as a mask,
             // so the damage has to be found at the shape's place.
             r.parent()->getChildAt(1)->setMask(s.sharedAs<Shape>());
         },
         {10, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        Loop::current().reset();
        auto stage = Stage::create(200, 100);
        auto root = stage->addChild(std::make_shared<Sprite>());
        root->addChild(box(0x336699, 0, 0, 200, 100));
        auto shape = root->addChild(box(0x00FF00, 0, 0, 10, 10));
        shape->setPosition(10, 10);
        auto picture =
            root->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4, true, 0)));
        picture->setPosition(100, 10);
        auto text = root->addChild(std::make_shared<TextField>());
        text->setText("text");
        text->setPosition(140, 10);
        root->addChild(box(0xFFFF00, 14, 14, 3, 3));  // over the shape, until it moves up
        auto ticking = stage->addChild(box(0xFFFFFF, 190, 90, 2, 2));
        testing::RedrawCheck check(stage);
        // These frames run before the count of partial frames is read, so that count is a baseline
        // and the frame with the change has to add exactly one to it.
        for (int i = 0; i < 3; ++i) {
            ticking->setX(190 - i);
            check.check();
        }
        const int partial = check.partialFrames();
        c.change(*root, *shape, *picture, *text);
        check.check();
        // The three checks work together: the frame must equal the whole picture, it must have
        // been drawn in part and not as a whole, and the redrawn part must take in the listed
        // area. Redrawing everything would pass the first and the last but not the second.
        EXPECT_EQ(check.framesDiffering(), 0) << c.what << ": " << check.firstDifference();
        EXPECT_EQ(check.partialFrames(), partial + 1) << c.what;
        EXPECT_TRUE(check.redrawnCovers(c.changed)) << c.what;
    }
}

// Works on a copy of the first filter and hands a new list back through setFilters, since editing
// the copy alone would not touch the object. The list must start with a glow: at throws when it is
// empty and std::get throws for another kind of filter. Any further filters are dropped.
void editGlow(DisplayObject& o, void (*edit)(GlowFilter&)) {
    GlowFilter g = std::get<GlowFilter>(o.filters().at(0));
    edit(g);
    o.setFilters({g});
}

// A glowing object's filtered layer is kept once it stayed the same: moved by whole pixels,
// faded, or redrawn under something passing over it, it is composited again; any change of
// what it shows draws it anew. Either way the frame is the one a fresh renderer draws.
TEST(Renderer, AKeptFilteredLayerGivesThePixelsDrawnAnew) {
    // Holds references only. The stage and passer pointers that build fills in own the objects, so
    // they must outlive the Parts that go with them.
    struct Parts {
        Sprite& glowing;
        Shape& drawing;
        Bitmap& picture;
        Shape& passer;
    };
    const GlowFilter glow{0xFF3300, 1, 8, 8, 3, 2, false, false};
    struct Case {
        const char* what;
        void (*change)(const Parts&);
        bool reused;  // the kept layer serves the frame
    };
    // A move by 7 takes x from 40.25 to 47.25 and keeps the quarter-pixel fraction, so the kept
    // pixels still fit; a move by 0.5 gives 40.75 and the edges need other coverage. The passer
    // covers x 52 to 58, and moving it to y 30 lays it across the glowing sprite without changing
    // what that sprite shows.
    const Case cases[] = {
        {"moved by whole pixels", [](const Parts& p) { p.glowing.setX(p.glowing.x() + 7); }, true},
        {"something passes over", [](const Parts& p) { p.passer.setY(30); }, true},
        {"faded", [](const Parts& p) { p.glowing.setAlpha(0.5); }, true},
        {"moved by a fraction", [](const Parts& p) { p.glowing.setX(p.glowing.x() + 0.5); }, false},
        {"scaled", [](const Parts& p) { p.glowing.setScale(1.25); }, false},
        {"glow strength",
         [](const Parts& p) { editGlow(p.glowing, [](GlowFilter& g) { g.strength = 6; }); }, false},
        {"glow colour",
         [](const Parts& p) { editGlow(p.glowing, [](GlowFilter& g) { g.color = 0x00FF00; }); },
         false},
        {"tinted", [](const Parts& p) { p.glowing.setColorTransform(ColorTransform::negative()); },
         false},
        {"drawing",
         [](const Parts& p) {
             // The drawing is replaced inside the same Shape object. No child is added or removed,
             // so the kept layer can be dropped only if a change deep inside the sprite is
             // noticed.
             p.drawing.graphics().clear();
             p.drawing.graphics().beginFill(0x0000FF);
             p.drawing.graphics().drawCircle(10, 10, 9);
             p.drawing.graphics().endFill();
         },
         false},
        {"part moved", [](const Parts& p) { p.drawing.setX(p.drawing.x() + 3); }, false},
        {"pixels",
         [](const Parts& p) {
             // Only the BitmapData is written; neither the Bitmap showing it nor the sprite around
             // it is called.
             p.picture.bitmapData()->fillRect({0, 0, 6, 6}, 0xFF00FFFF);
         },
         false},
        {"part added", [](const Parts& p) { p.glowing.addChild(box(0xFFFFFF, 30, 0, 6, 6)); },
         false},
    };
    // Hands the owning pointers back through its arguments and returns references to the parts.
    // The sprite sits at the fractional position (40.25, 30.5), so its edges are blended and a
    // layer put back even slightly off would show in the comparison.
    const auto build = [&](std::shared_ptr<Stage>& stage, std::shared_ptr<Shape>& passer) {
        Loop::current().reset();
        stage = Stage::create(160, 100);
        stage->addChild(box(0x224466, 0, 0, 160, 100));
        auto glowing = stage->addChild(std::make_shared<Sprite>());
        glowing->setPosition(40.25, 30.5);
        glowing->addChild(box(0xFFCC00, 0, 0, 20, 20));
        auto picture = glowing->addChild(
            std::make_shared<Bitmap>(std::make_shared<BitmapData>(12, 12, true, 0xC0FF3366)));
        picture->setPosition(14, 14);
        glowing->setFilters({glow});
        passer = stage->addChild(box(0xFFFFFF, 0, 0, 6, 40, 0.6));
        passer->setPosition(52, 60);
        // The casts are unchecked and rely on the order above: child 0 of the sprite must be the
        // yellow box. Adding another child before it would make the first cast wrong.
        return Parts{*glowing, static_cast<Shape&>(*glowing->getChildAt(0)),
                     static_cast<Bitmap&>(*picture), *passer};
    };
    for (const Case& c : cases) {
        std::shared_ptr<Stage> stage;
        std::shared_ptr<Shape> passer;
        const Parts parts = build(stage, passer);
        Renderer r;
        Surface frame;
        // Drawn, then from pictures, then kept as it stayed the same.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(r.renderStage(*stage, frame, true));
        // Read after the three warm-up frames, because only growth during the changed frame tells
        // whether the kept layer served it. The warm-up passes true to force drawing; on an
        // unchanged stage the calls would otherwise return false.
        const std::uint64_t reused = r.layersReused();
        c.change(parts);
        ASSERT_TRUE(r.renderStage(*stage, frame)) << c.what;
        EXPECT_EQ(r.layersReused() > reused, c.reused) << c.what;

        // A renderer without any history draws the changed stage, also three times so that it
        // passes through the same phases. The tolerance is {0, 0}: reusing a layer must not shift
        // even one colour level.
        Renderer fresh;
        Surface anew;
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(fresh.renderStage(*stage, anew, true));
        const CompareResult same = compareImages(frame, anew, {0, 0});
        EXPECT_TRUE(same.matches) << c.what << ": " << same.message;
    }
}

TEST(Renderer, AFrameWithoutDamageDrawsNothing) {
    Loop::current().reset();
    auto stage = Stage::create(64, 32);
    stage->addChild(box(0x00FF00, 0, 0, 8, 8));
    auto elsewhere = box(0xFF0000, 0, 0, 8, 8);  // on no stage
    Renderer r;
    Surface frame;
    ASSERT_TRUE(r.renderStage(*stage, frame));
    ASSERT_TRUE(r.renderStage(*stage, frame, true));
    // The box is on no stage, so moving it is a change that shows in no pixel of this one. With
    // damage tracking the renderer finds nothing to redraw, returns false and reports an empty
    // list.
    elsewhere->setX(20);
    EXPECT_FALSE(r.renderStage(*stage, frame));
    EXPECT_TRUE(r.redrawn().empty());
    r.setDamageTracking(false);  // the reference: every change redraws all of it
    elsewhere->setX(30);
    // The same kind of change now yields one rectangle of the full 64 by 32 stage, since without
    // tracking the renderer does not work out where a change lies.
    ASSERT_TRUE(r.renderStage(*stage, frame));
    ASSERT_EQ(r.redrawn().size(), 1u);
    EXPECT_EQ(r.redrawn()[0], (PixelRect{0, 0, 64, 32}));
}

// From the second frame on, drawings, turned and scaled pictures and texts come from pictures
// at screen resolution: they look as drawn straight into the frame.
TEST(Renderer, PicturesAtScreenScaleLookAsDrawnDirectly) {
    Loop::current().reset();
    auto stage = Stage::create(160, 100);
    // Created without transparency, which the last check of this test needs: only an opaque
    // picture can stand in for the background.
    auto data = std::make_shared<BitmapData>(60, 40, false, 0xFF3366AA);
    data->fillRect({10, 10, 20, 10}, 0xFFFFCC00);
    auto backdrop = stage->addChild(std::make_shared<Bitmap>(data, false));
    // Scaled by about 2.67, the 60 by 40 picture becomes 160 by about 106.7, enough to cover the
    // 160 by 100 stage with no gap at the lower edge.
    backdrop->setScale(160.0 / 60);
    auto turned = stage->addChild(std::make_shared<Bitmap>(data, true));
    turned->setPosition(80.3, 20.6);
    turned->setRotation(30);
    turned->setScale(0.7);
    auto shape = stage->addChild(std::make_shared<Shape>());
    shape->graphics().beginGradientFill(gfx::GradientType::Linear, {0xFF0000, 0x0000FF}, {1, 0.5},
                                        {0, 255});
    shape->graphics().drawCircle(30.4, 60.2, 20);
    shape->graphics().endFill();
    auto text = stage->addChild(std::make_shared<TextField>());
    text->setText("Quillvane");
    text->setPosition(10.5, 75.25);
    Renderer r;
    Surface direct;
    ASSERT_TRUE(r.renderStage(*stage, direct));
    // The surface is drawn into again below, so the directly drawn first frame has to be copied
    // before it is overwritten.
    const Surface first = direct.copy();
    // Nothing changes between these frames, so they are forced; they are the ones that take their
    // content from pictures. The comparison uses the tolerance of testing::shapes(), as resampling
    // need not give identical levels.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(r.renderStage(*stage, direct, true));
    const CompareResult same = compareImages(direct, first, testing::shapes());
    EXPECT_TRUE(same.matches) << same.message;
    EXPECT_FALSE(r.paintedBackground());  // the opaque backdrop covers it
}

// Pictures composite only the tiles that hold pixels: drawings spread over the frame (runs of
// tiles along rows, joined down columns, gaps between), an invisible hit area, and one picture
// shown at two scales at once still give the pixels drawn directly, whole or in part.
TEST(Renderer, SparsePicturesAndSharedCopiesLookAsDrawnDirectly) {
    Loop::current().reset();
    auto stage = Stage::create(300, 200);
    stage->addChild(box(0x204060, 0, 0, 300, 200));
    auto spread = stage->addChild(std::make_shared<Shape>());
    auto& g = spread->graphics();
    g.beginFill(0xFFCC00, 0.8);
    g.drawRect(2.5, 3, 20, 150);    // a column of tiles
    g.drawRect(2.5, 150, 280, 12);  // a row, joined to the column's foot
    g.drawCircle(250.3, 40.7, 9);   // alone in its tile
    g.drawRect(120, 60, 70.5, 70);  // a block over several rows
    g.endFill();
    // The fractional offset keeps the rectangles' edges off the pixel grid, so blended edge pixels
    // fall into the tiles as well.
    spread->setPosition(6.4, 7.6);
    auto pad = stage->addChild(box(0xFFFFFF, 40, 40, 60, 60, 0));  // hit area only
    auto data = std::make_shared<BitmapData>(30, 30, true, 0x00000000);
    data->fillRect({5, 5, 20, 20}, 0xC0FF3366);
    // Both bitmaps show the same data, 21 pixels wide at scale 0.7 and 42 at 1.4, starting at x
    // 70.3 and 140.3. A copy kept for one scale must not be used for the other.
    for (const double scale : {0.7, 1.4}) {
        auto b = stage->addChild(std::make_shared<Bitmap>(data, true));
        b->setScale(scale);
        b->setPosition(scale * 100 + 0.3, 20.45);
    }
    Renderer r;
    Surface frame;
    ASSERT_TRUE(r.renderStage(*stage, frame));
    const Surface direct = frame.copy();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(r.renderStage(*stage, frame, true));
    CompareResult same = compareImages(frame, direct, testing::shapes());
    EXPECT_TRUE(same.matches) << same.message;
    // Part of it: the clip meets the tiles.
    pad->setX(41);
    // The pad's fill has alpha 0, so moving it changes no pixel and the first frame is still the
    // right reference. It still counts as a change: its area goes from x 40 to 100 over to 81 to
    // 141, which cuts through the block that starts at x 126.4.
    ASSERT_TRUE(r.renderStage(*stage, frame));
    same = compareImages(frame, direct, testing::shapes());
    EXPECT_TRUE(same.matches) << same.message;
}

// Turned pictures that change every frame are sampled straight into the frame, steady ones
// kept as pictures: the same pixels either way, in part or whole, and close to Cairo's.
TEST(Renderer, TurnedPicturesSampledInPlaceMatchTheirPictures) {
    Loop::current().reset();
    auto stage = Stage::create(120, 80);
    stage->addChild(box(0x204060, 0, 0, 120, 80));
    auto data = std::make_shared<BitmapData>(20, 30, true, 0x00000000);
    // Fills a disc in which alpha grows with y and red with x, so a sample taken from the wrong
    // place changes the colour. Inside it y runs from 6 to 24 and x from 1 to 19, giving alpha 152
    // to 224 and red 12 to 228, so both fit their byte without spilling into the next.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 20; ++x)
            if ((x - 10) * (x - 10) + (y - 15) * (y - 15) < 90)
                data->setPixel32(x, y, (0x80u + 4 * y) << 24 | std::uint32_t(12 * x) << 16 | 0x40);
    auto smooth = stage->addChild(std::make_shared<Bitmap>(data, true));
    smooth->setPosition(40.3, 30.7);
    auto sharp = stage->addChild(std::make_shared<Bitmap>(data, false));
    sharp->setPosition(85.6, 20.2);
    sharp->setAlpha(0.6);
    auto ticking = stage->addChild(box(0xFFFFFF, 0, 75, 2, 2));
    testing::RedrawCheck check(stage);
    // The small box moves on every frame, so there is something to redraw even while the turned
    // pictures are held still. The remainder keeps it within the 120 pixel wide stage.
    const auto frame = [&](int i) {
        ticking->setX(i % 100);
        check.check();
    };
    // Angle and scale differ on each pass, so no picture made for one frame fits the next.
    for (int i = 0; i < 6; ++i) {  // turning every frame
        smooth->setRotation(17 + 9 * i);
        sharp->setRotation(-25 - 7 * i);
        smooth->setScale(1 + 0.05 * i);
        frame(i);
    }
    for (int i = 6; i < 9; ++i) frame(i);  // held: drawn from pictures
    // From 40.3 to 43.3 the fraction stays the same, which is what lets the picture be used again.
    smooth->setX(43.3);                    // moved by whole pixels: the same picture
    for (int i = 9; i < 11; ++i) frame(i);
    EXPECT_EQ(check.framesDiffering(), 0) << check.firstDifference();
    EXPECT_GT(check.partialFrames(), 5);
    // Close to Cairo's drawing of the same stage: from pictures, then sampled in place.
    Renderer sampled;
    Surface frameNow;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(sampled.renderStage(*stage, frameNow, true));
    // The first pass compares a frame made from kept pictures. The second turns both bitmaps to
    // new angles and draws once, so no kept picture fits and they are sampled in place.
    for (const bool turnedAgain : {false, true}) {
        if (turnedAgain) {
            smooth->setRotation(-61);
            sharp->setRotation(33);
            ASSERT_TRUE(sampled.renderStage(*stage, frameNow));
        }
        // A new renderer is needed on each pass, because its first frame is the one drawn directly
        // by Cairo.
        Renderer cairo;
        Surface direct;
        ASSERT_TRUE(cairo.renderStage(*stage, direct));
        const CompareResult close = compareImages(frameNow, direct, testing::shapes());
        EXPECT_TRUE(close.matches) << turnedAgain << ": " << close.message;
    }
}

// The container of the opaque backdrop is kept as the frame's pixels while nothing in it
// changes: after each kind of change inside it settles, the frame is the one drawn anew.
TEST(Renderer, AKeptBackdropContainerGivesThePixelsDrawnAnew) {
    struct Case {
        const char* what;
        void (*change)(Sprite& scene, Shape& item, BitmapData& pixels);
    };
    const Case cases[] = {
        {"moved", [](Sprite&, Shape& item, BitmapData&) { item.setX(70); }},
        {"drawing", [](Sprite&, Shape& item, BitmapData&) { item.graphics().clear(); }},
        {"pixels",
         [](Sprite&, Shape&, BitmapData& px) {
             px.fillRect({0, 0, 8, 8}, 0xFF00FF00);
         }},
        {"child added",
         [](Sprite& scene, Shape&, BitmapData&) { scene.addChild(box(0xFF00FF, 5, 5, 9, 9)); }},
        {"scene moved", [](Sprite& scene, Shape&, BitmapData&) { scene.setX(-3); }},
    };
    for (const Case& c : cases) {
        Loop::current().reset();
        auto stage = Stage::create(120, 80);
        auto scene = stage->addChild(std::make_shared<Sprite>());
        // Ten pixels wider than the stage, so when the scene moves to x -3 the backdrop still
        // reaches x 127 and covers all 120 columns.
        auto backdrop = std::make_shared<BitmapData>(130, 80, false, 0xFF336699);
        scene->addChild(std::make_shared<Bitmap>(backdrop));
        auto item = scene->addChild(box(0xFFCC00, 0, 0, 12, 12, 0.7));
        item->setPosition(30, 30);
        auto pixels = std::make_shared<BitmapData>(8, 8, true, 0x80FF0000);
        scene->addChild(std::make_shared<Bitmap>(pixels))->setPosition(50, 10);
        // Added to the stage and not to the scene: it gives each frame a change while the scene
        // itself stays the same, which is what lets the scene be kept.
        auto ticking = stage->addChild(box(0xFFFFFF, 0, 75, 2, 2));
        Renderer r;
        Surface frame;
        const auto tick = [&](int i) {
            ticking->setX(i);
            r.renderStage(*stage, frame);
        };
        for (int i = 0; i < 4; ++i) tick(i);
        c.change(*scene, *item, *pixels);
        // Several frames follow the change, so the scene can settle and be kept again. A stale
        // copy from before the change would still be in the last frame.
        for (int i = 4; i < 8; ++i) tick(i);
        Renderer fresh;
        Surface anew;
        for (int i = 0; i < 3; ++i) fresh.renderStage(*stage, anew, true);
        const CompareResult same = compareImages(frame, anew, testing::shapes());
        EXPECT_TRUE(same.matches) << c.what << ": " << same.message;
    }
}

// A radial gradient over a large fill is drawn at a lower resolution and scaled up: it stays
// within two levels of the exact gradient (drawn here in tiles too small for that), and a clip
// does not move its pixels.
TEST(Renderer, ALargeRadialGradientStaysCloseToTheExactOne) {
    // The tile size is what separates the two drawings: a fill of 100 by 100 is small enough to be
    // drawn exactly, while 600 by 400 takes the lower resolution.
    constexpr int kW = 600, kH = 400, kTile = 100;
    constexpr double kScale = 1.5;           // as a backdrop is drawn
    constexpr double kLeft = 42, kTop = 26;  // placed off the surface's corner
    const int width = static_cast<int>(kLeft + kW * kScale);
    const int height = static_cast<int>(kTop + kH * kScale);
    // The gradient box always spans the full 600 by 400, whatever rectangle is filled. Each tile
    // therefore shows its own part of one gradient, and the tiles together equal the single large
    // fill.
    const auto fill = [](double x, double y, double w, double h) {
        auto s = std::make_shared<Shape>();
        s->graphics().beginGradientFill(gfx::GradientType::Radial, {0xFFCC66, 0x203060}, {0.2, 1},
                                        {60, 255}, Matrix::createGradientBox(kW, kH, 0, 0, 0));
        s->graphics().drawRect(x, y, w, h);
        s->graphics().endFill();
        return s;
    };
    const auto draw = [&](const DisplayObject& o, const Rectangle* clip) {
        Surface s(width, height);
        cairo_t* cr = cairo_create(s.cairo());
        // Set before the translate and scale, so the clip is in surface pixels and can be compared
        // with pixel coordinates below.
        if (clip) {
            cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
            cairo_clip(cr);
        }
        cairo_translate(cr, kLeft, kTop);
        cairo_scale(cr, kScale, kScale);
        Renderer().draw(cr, o);
        // The context is released and the surface flushed before anyone reads pixels, so that
        // pending Cairo drawing has reached the memory.
        cairo_destroy(cr);
        s.flush();
        return s;
    };
    Sprite tiles;
    // Tile borders fall on whole pixels: 100 * 1.5 is 150, and the offsets 42 and 26 are whole
    // numbers, so columns start at 42, 192, 342 and so on. Borders inside a pixel would blend and
    // leave seams in the exact picture.
    for (int y = 0; y < kH; y += kTile)
        for (int x = 0; x < kW; x += kTile) tiles.addChild(fill(x, y, kTile, kTile));
    const auto whole = fill(0, 0, kW, kH);
    const Surface exact = draw(tiles, nullptr);
    const Surface large = draw(*whole, nullptr);
    const Rectangle clip{333, 177, 120, 90};
    const Surface clipped = draw(*whole, &clip);
    int worst = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // All four channels count, alpha included, since the gradient also runs from alpha 0.2
            // to 1.
            const std::uint32_t a = exact.pixel(x, y), b = large.pixel(x, y);
            for (int shift : {0, 8, 16, 24})
                worst =
                    std::max(worst, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
            // Tested at the pixel's centre: the clip spans x 333 to 453, so 333 to 452 are inside.
            // There the clipped drawing must equal the unclipped one exactly, as a low-resolution
            // picture laid out from the clip instead of the whole shape would shift its samples.
            if (clip.contains(x + 0.5, y + 0.5)) {
                ASSERT_EQ(clipped.pixel(x, y), b) << x << ", " << y;
            }
        }
    EXPECT_LE(worst, 2);
}

// A drawing that covers the frame with opaque pixels takes the background's place; one that
// leaves a pixel uncovered does not.
TEST(Renderer, AnOpaqueDrawingOverTheFrameLeavesTheBackgroundUnpainted) {
    // At width 40 the box fills the stage; at 39 the last column stays open and has to show the
    // green background. One missing column is enough to require the background.
    for (const double width : {40.0, 39.0}) {
        Loop::current().reset();
        auto stage = Stage::create(40, 20);
        stage->addChild(box(0x336699, 0, 0, width, 20));
        stage->addChild(box(0xFF0000, 5, 5, 4, 4, 0.5));
        Renderer r;
        r.setBackground(0x00FF00);
        Surface frame;
        ASSERT_TRUE(r.renderStage(*stage, frame));
        const Surface first = frame.copy();
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(r.renderStage(*stage, frame, true));
        // Read after the forced frames, so it describes the last of them and not the first,
        // directly drawn one.
        EXPECT_EQ(r.paintedBackground(), width < 40) << width;
        const CompareResult same = compareImages(frame, first, testing::shapes());
        EXPECT_TRUE(same.matches) << width << ": " << same.message;
        // Column 39 is the one that tells the two widths apart: background green when the box ends
        // before it, the box's own colour when it does not.
        EXPECT_EQ(frame.pixel(39, 10), width < 40 ? 0xff00ff00u : 0xff336699u);
    }
}

TEST(Renderer, StageSnapshotWritesAPngAtTheStageSize) {
    Loop::current().reset();
    auto stage = Stage::create(24, 12);
    stage->addChild(box(0x0000FF, 0, 0, 12, 12));
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("qv_snapshot_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // The folder's name can repeat between runs, and a failed ASSERT leaves the test before the
    // removal at its end, so leftovers are cleared first. Otherwise the folders might already
    // exist and their creation would go untested.
    std::filesystem::remove_all(dir);
    const auto png = dir / "frames" / "frame-0001.png";  // missing folders are made
    ASSERT_TRUE(writeStageSnapshot(*stage, png, 0x00FF00));
    const auto back = Surface::loadPng(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 24);
    EXPECT_EQ(back->height(), 12);
    EXPECT_EQ(back->pixel(4, 4), 0xff0000ffu);
    // The blue box ends at x 12, so this pixel shows the colour passed as the third argument.
    EXPECT_EQ(back->pixel(20, 4), 0xff00ff00u);  // the background
    std::filesystem::remove_all(dir);

    // The capture has to exist before the failing call to see its message. No folder can be
    // created under /proc, whatever rights the test runs with, so the write is sure to fail; it
    // must report this through its result and the log.
    LogCapture log;
    EXPECT_FALSE(writeStageSnapshot(*stage, "/proc/no-such-place/frame.png"));
    EXPECT_TRUE(log.contains("cannot write PNG"));
}

}  // namespace
}  // namespace runtime
