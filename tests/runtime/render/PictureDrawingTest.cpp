// Large pictures drawn in bands on several threads.
#include "runtime/render/PictureDrawing.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Filters.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/BitmapCache.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Surface.h"
#include "runtime/text/TextField.h"

namespace runtime {
namespace {

constexpr double kScale = 1.5;  // as a backdrop is drawn

// A backdrop's kinds of content, much of it across the edges of the 128-row bands: gradients
// over the whole picture (the radial one large enough to be drawn at low resolution), turned
// translucent strokes, circles and ellipses, a scaled picture and a blurred shape.
std::shared_ptr<Sprite> backdrop(double w, double h) {
    auto art = std::make_shared<Sprite>();
    auto wall = std::make_shared<Shape>();
    wall->graphics().beginGradientFill(gfx::GradientType::Linear, {0x27475e, 0x172a3a}, {1, 1},
                                       {0, 255}, Matrix::createGradientBox(w, h, 1.2, 0, 0));
    wall->graphics().drawRect(0, 0, w, h);
    wall->graphics().endFill();
    art->addChild(wall);
    auto glow = std::make_shared<Shape>();
    // The box and the rectangle below share the same inset, so the gradient fits the area it
    // fills. Both colours are translucent, so the wall shows through.
    glow->graphics().beginGradientFill(gfx::GradientType::Radial, {0xFFCC66, 0x203060}, {0.5, 0.9},
                                       {40, 255},
                                       Matrix::createGradientBox(w - 60, h - 90, 0, 30, 45));
    glow->graphics().drawRect(30, 45, w - 60, h - 90);
    glow->graphics().endFill();
    art->addChild(glow);
    auto grain = std::make_shared<Shape>();
    // The lines run from y 5 to h - 5 and so cross every band edge. Widths cycle through 0.6, 1.1,
    // 1.6 and 2.1 and alphas through 0.3, 0.5 and 0.7, which makes a seam in stroke edges or
    // blending visible.
    for (int i = 0; i < 40; ++i) {
        grain->graphics().lineStyle(0.6 + (i % 4) * 0.5, 0x101820, 0.3 + (i % 3) * 0.2);
        grain->graphics().moveTo(10 + i * 17, 5);
        grain->graphics().lineTo(30 + i * 15, h / 2 + (i % 5) * 11);
        grain->graphics().lineTo(i * 16, h - 5);
    }
    art->addChild(grain);
    for (int i = 0; i < 12; ++i) {
        auto blob = std::make_shared<Shape>();
        blob->graphics().beginFill(0xE0A040 + i * 0x1010, 0.4 + (i % 3) * 0.2);
        // The heights are picked to meet band edges. Circles have centres at 170.6 or 341.2, which
        // at scale 1.5 is pixel row 255.9 or 511.8, next to the edges at 256 and 512. Ellipses
        // start at 80 or 240, covering rows 120 to 154.5 or 360 to 394.5, across 128 and 384.
        if (i % 2)
            blob->graphics().drawCircle(40 + i * 55, 85.3 * (1 + i % 4), 14 + i);
        else
            blob->graphics().drawEllipse(20 + i * 55, 80 * (1 + i % 4), 60, 23);
        blob->graphics().endFill();
        art->addChild(blob);
    }
    auto checks = std::make_shared<BitmapData>(40, 40, true, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            checks->setPixel32(x, y, ((x / 5 + y / 5) % 2) ? 0xFFFFFFFF : 0x80FF0000);
    auto picture = std::make_shared<Bitmap>(checks, true);
    // The fractional position, scale and turn keep the picture's pixels off the target grid, so
    // each band has to sample it at the same places as its neighbour.
    picture->setPosition(300.3, 70.6);
    picture->setScale(0.73);
    picture->setRotation(12);
    art->addChild(picture);
    auto blurred = std::make_shared<Shape>();
    blurred->graphics().beginFill(0xFFFFFF, 0.8);
    // At scale 1.5 this covers rows 240 to 285, so the blurred shape lies across the edge at 256.
    blurred->graphics().drawRect(500, 160, 80, 30);
    blurred->graphics().endFill();
    blurred->setFilters({BlurFilter{8, 8, 2}});
    art->addChild(blurred);
    return art;
}

// The reference: the same drawing on one surface, whole.
std::shared_ptr<BitmapData> drawnWhole(const DisplayObject& art, int width, int height) {
    Surface s(width, height);
    cairo_t* cr = cairo_create(s.cairo());
    // Set before drawing, so that the art's own units are enlarged to fill the pixel size given.
    cairo_scale(cr, kScale, kScale);
    Renderer().draw(cr, art);
    // The context is released before the pixels are copied out of the surface.
    cairo_destroy(cr);
    auto data = std::make_shared<BitmapData>(width, height, true, 0);
    BitmapCache::copyToBitmapData(s, *data);
    return data;
}

// Gives the largest difference among the four 8-bit channels: 0xFF102030 and 0xFF122030 differ by
// 2. The channels are made int before subtracting, as an unsigned difference would wrap round
// instead of going negative.
int channelDifference(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift : {0, 8, 16, 24})
        worst = std::max(worst, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return worst;
}

TEST(PictureDrawing, BandsGiveTheSamePixelsOnAnyNumberOfThreads) {
    const double w = 700, h = 500;  // 1050 x 750 pixels: six bands
    const int width = int(w * kScale), height = int(h * kScale);
    const auto art = backdrop(w, h);
    // The banded drawing on a single thread is the reference for the other thread counts.
    const auto one = drawPicture(*art, width, height, kScale, 1);
    for (int threads : {2, 3, 8, 0}) {
        const auto many = drawPicture(*art, width, height, kScale, threads);
        // Equality is exact here: the thread count may change who draws a band, but not one pixel.
        ASSERT_EQ(many->pixels(), one->pixels()) << threads << " threads";
    }
    // Close to the picture drawn whole: each band in its place, gradients on one grid.
    const auto whole = drawnWhole(*art, width, height);
    int worst = 0;
    long beyond = 0;
    for (std::size_t i = 0; i < whole->pixels().size(); ++i) {
        const int d = channelDifference(whole->pixels()[i], one->pixels()[i]);
        worst = std::max(worst, d);
        // Adds 1 for a pixel that is off by more than 2 in some channel.
        beyond += d > 2;
    }
    EXPECT_LE(worst, 8);
    // Of 1050 x 750 = 787500 pixels, at most 787 may be off by more than 2, and none by more than
    // 8.
    EXPECT_LE(double(beyond) / double(whole->pixels().size()), 0.001) << beyond << " pixels";
}

TEST(PictureDrawing, SmallPicturesAndTextAreDrawnWhole) {
    struct Case {
        const char* what;
        double w, h;
        bool text;
    };
    // The first case is 600 x 450 pixels. The second has the size of the picture drawn in bands
    // above, so the text field alone must be what makes it whole.
    for (const Case& c : {Case{"small", 400, 300, false}, Case{"with text", 700, 500, true}}) {
        const int width = int(c.w * kScale), height = int(c.h * kScale);
        const auto art = backdrop(c.w, c.h);
        if (c.text) {
            auto label = std::make_shared<TextField>();
            label->setText("Harbour");
            label->setPosition(100, 200);
            art->addChild(label);
        }
        const auto drawn = drawPicture(*art, width, height, kScale, 4);
        // Exact equality is asked for, without the tolerance that the banded picture needs.
        EXPECT_EQ(drawn->pixels(), drawnWhole(*art, width, height)->pixels()) << c.what;
    }
}

}  // namespace
}  // namespace runtime
