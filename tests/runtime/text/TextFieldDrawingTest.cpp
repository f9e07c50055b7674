/*
 * Draws text fields into an in-memory cairo image and judges them by the pixels that come out.
 * Each test builds a field, draws it once on a Canvas and then counts opaque or coloured pixels or
 * reads single ones. The canvas leaves room beside the box in the first two tests, so paint that
 * spills out is seen. Thresholds are loose because glyph shapes depend on the fonts at hand.
 */
#include "runtime/text/TextFieldDrawing.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>

#include "runtime/text/TextField.h"

using runtime::TextField;
using runtime::TextFormat;

namespace {

struct Canvas {
    Canvas(int w, int h)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
          cr(cairo_create(surface)) {}
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // Premultiplied ARGB of a pixel.
    std::uint32_t at(int x, int y) {
        // Cairo may hold back drawing, so it must be flushed before the pixel memory is read
        // directly.
        cairo_surface_flush(surface);
        // The stride is in bytes and may exceed four times the width, so the row is found before
        // the cast to pixels.
        const unsigned char* row =
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }
    // Pixels in a rectangle whose alpha is above half, and whose colour is mostly red.
    int count(int x0, int y0, int x1, int y1, bool redOnly = false) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t p = at(x, y);
                const bool opaque = (p >> 24) > 128;
                const bool red =
                    ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80;
                // Colour matters only with redOnly. As the channels are premultiplied, pure red at
                // alpha 140 reads 140 and is not counted as red.
                n += opaque && (!redOnly || red);
            }
        }
        return n;
    }
    cairo_surface_t* surface;
    cairo_t* cr;
};

TEST(TextFieldDrawing, DrawsTheTextInItsColourInsideTheBox) {
    auto f = std::make_shared<TextField>();
    f->setDefaultTextFormat(TextFormat("Arial", 20, 0xFF0000));
    f->setAutoSize("left");
    f->setText("Hello");
    Canvas c(200, 60);
    runtime::drawTextField(c.cr, *f);
    const int w = static_cast<int>(f->fieldWidth());
    const int h = static_cast<int>(f->fieldHeight());
    EXPECT_GT(c.count(0, 0, w, h, true), 40);
    // The casts round down, so 49.6 becomes 49 and the check starts at 51, past a partly covered
    // edge.
    EXPECT_EQ(c.count(w + 2, 0, 200, 60), 0);
    EXPECT_EQ(c.count(0, h + 2, 200, 60), 0);
}

TEST(TextFieldDrawing, BackgroundBorderAndClipping) {
    auto f = std::make_shared<TextField>();
    f->setDefaultTextFormat(TextFormat("Arial", 30, 0xFF0000));
    f->setText("A text much wider than its box");
    f->setWidth(60);
    f->setHeight(40);
    f->setBackground(true);
    f->setBackgroundColor(0x0000FF);
    f->setBorder(true);
    Canvas c(200, 60);
    runtime::drawTextField(c.cr, *f);
    EXPECT_EQ(c.at(30, 38) & 0xFFFFFF, 0x0000FFu);  // background near the bottom
    EXPECT_EQ(c.at(0, 20) & 0xFFFFFF, 0x000000u);   // border
    EXPECT_EQ(c.count(61, 0, 200, 60), 0);          // the text is clipped
}

TEST(TextFieldDrawing, ColourEmojiKeepTheirColours) {
    auto f = std::make_shared<TextField>();
    f->setDefaultTextFormat(TextFormat("_sans", 48, 0x000000));
    f->setAutoSize("left");
    f->setText("🔑");
    Canvas c(100, 100);
    runtime::drawTextField(c.cr, *f);
    int coloured = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const std::uint32_t p = c.at(x, y);
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Black text has a channel spread of 0, so only a glyph with colours of its own is
            // counted.
            coloured += (p >> 24) > 200 && (std::max({r, g, b}) - std::min({r, g, b})) > 60;
        }
    }
    EXPECT_GT(coloured, 100);
}

}  // namespace
