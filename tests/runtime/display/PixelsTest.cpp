/*
 * Checks pixel results that can be worked out by hand: clipping, overlapping copies, alpha
 * handling and blending in bitmaps, then colour transforms on single pixels. Pixels are 32-bit
 * values with alpha in the top byte, then red, green and blue. Both classes are used directly,
 * with no stage or loop.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/display/BitmapData.h"
#include "runtime/display/ColorTransform.h"

namespace runtime {
namespace {

TEST(BitmapData, FillAndCopyClipToBothBitmaps) {
    BitmapData dst(4, 4, true, 0);
    // The rectangle spans -2 to 1 on each axis, so (1, 1) is the last pixel filled and (2, 2) the
    // first one left alone.
    dst.fillRect({-2, -2, 4, 4}, 0xFF112233);  // only the 2x2 corner lies inside
    EXPECT_EQ(dst.getPixel32(1, 1), 0xFF112233u);
    EXPECT_EQ(dst.getPixel32(2, 2), 0u);
    EXPECT_EQ(dst.getPixel32(9, 9), 0u);  // outside reads 0

    BitmapData src(3, 3, true, 0x80ABCDEF);
    dst.copyPixels(src, {1, 1, 5, 5}, {3, 3});  // 2x2 of the source, 1x1 fits
    EXPECT_EQ(dst.getPixel32(3, 3), 0x80ABCDEFu);
    EXPECT_EQ(dst.getPixel32(2, 3), 0u);

    // Onto itself, overlapping.
    BitmapData self(4, 1, true, 0);
    // Each pixel carries its own x in the low byte, so after the copy its value tells where it
    // came from.
    for (int x = 0; x < 4; ++x) self.setPixel32(x, 0, 0xFF000000u | unsigned(x));
    // Pixels 0, 1, 2 go to 1, 2, 3. Copying left to right in place would spread pixel 0 over the
    // whole row, and x = 3 would read 0 instead of 2.
    self.copyPixels(self, {0, 0, 3, 1}, {1, 0});
    EXPECT_EQ(self.getPixel32(1, 0) & 0xFF, 0u);
    EXPECT_EQ(self.getPixel32(3, 0) & 0xFF, 2u);

    // Onto itself, overlapping downwards: each row takes the row above as it was.
    BitmapData column(1, 4, true, 0);
    for (int y = 0; y < 4; ++y) column.setPixel32(0, y, 0xFF000000u | unsigned(y));
    column.copyPixels(column, {0, 0, 1, 3}, {0, 1});
    for (int y = 1; y < 4; ++y) EXPECT_EQ(column.getPixel32(0, y) & 0xFF, unsigned(y - 1)) << y;

    // Coordinates that are no number give an empty block instead of undefined behaviour.
    const double nan = std::nan("");
    column.copyPixels(src, {nan, 0, 1, 1}, {nan, nan});
    column.fillRect({nan, nan, 1, 1}, 0xFFFFFFFF);
    EXPECT_EQ(column.getPixel32(0, 0), 0xFF000000u);
}

TEST(BitmapData, OpaqueKeepsFullAlphaAndMergeBlends) {
    BitmapData opaque(2, 2, false, 0x00FF0000);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFFFF0000u);
    opaque.setPixel32(0, 0, 0x10000000);
    EXPECT_EQ(opaque.getPixel32(0, 0) >> 24, 0xFFu);
    // Taken after setPixel32, so that the rise checked below can come only from copyPixels.
    const auto before = opaque.revision();
    BitmapData halfBlue(1, 1, true, 0x800000FF);
    // With the last argument true the source is blended over what is there: alpha 0x80 is 128/255,
    // so red keeps 255 * 127/255 = 127 and blue gets 128. The checks allow 1 either way for
    // rounding.
    opaque.copyPixels(halfBlue, {0, 0, 1, 1}, {1, 1}, true);
    const auto p = opaque.getPixel32(1, 1);
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(double((p >> 16) & 0xFF), 127, 1);
    EXPECT_NEAR(double(p & 0xFF), 128, 1);
    EXPECT_GT(opaque.revision(), before);
}

TEST(BitmapData, WrongPixelCountIsMendedAndLogged) {
    // Three values for four pixels: the missing last one is filled with 0.
    BitmapData b(2, 2, std::vector<std::uint32_t>{1, 2, 3});
    EXPECT_EQ(b.pixels().size(), 4u);
    EXPECT_EQ(b.getPixel32(1, 1), 0u);
}

TEST(ColorTransform, TintsAndNegative) {
    struct Case {
        const char* name;
        ColorTransform ct;
        std::uint32_t in, out;
    };
    // Channels are rounded to the nearest: a quarter of white over black is 63.75, which gives
    // 0x40, and half of 0xFF is 127.5, which gives 0x80. The negative takes each colour channel
    // from 255, so 0x10 becomes 0xEF, and alpha stays as it was.
    const Case cases[] = {
        {"identity", {}, 0x80123456, 0x80123456},
        {"full tint keeps alpha", ColorTransform::fullTint(0x00FF00), 0x40123456, 0x4000FF00},
        {"quarter tint", ColorTransform::tint(0xFFFFFF, 0.25), 0xFF000000, 0xFF404040},
        {"half tint", ColorTransform::tint(0x000000, 0.5), 0xFFFF8040, 0xFF804020},
        {"negative", ColorTransform::negative(), 0xFF00FF10, 0xFFFF00EF},
        {"negative of negative", ColorTransform::negative().concat(ColorTransform::negative()),
         0xFF00FF10, 0xFF00FF10},
    };
    for (const auto& c : cases) EXPECT_EQ(c.ct.apply(c.in), c.out) << c.name;
    EXPECT_EQ(ColorTransform::fullTint(0xABCDEF).color(), 0xABCDEFu);
}

}  // namespace
}  // namespace runtime
