/*
 * Builds small surfaces in memory and checks how compareImages and compareWithGolden judge them.
 * The first test varies the pixel colour, the number of changed pixels and the options; the second
 * gives two different heights. The third goes through PNG files in a temporary folder, which it
 * clears before and after so that leftovers of an earlier run cannot affect it.
 */
#include "testing/ImageCompare.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace runtime {
namespace {

Surface filled(int w, int h, std::uint32_t argb) {
    Surface s(w, h);
    s.clear(argb);
    return s;
}

TEST(ImageCompare, ToleranceAndFractionDecide) {
    struct Case {
        std::uint32_t other;
        int changed;  // pixels set to `other`
        CompareOptions options;
        bool matches;
    };
    // Each row is compared with a base of 0xff102030, so 0xff122030 is 2 away in red and
    // 0xff132030 is 3 away.
    const Case cases[] = {
        {0xff102030, 0, {0, 0}, true},
        {0xff122030, 5, {2, 0}, true},     // within the tolerance
        {0xff132030, 5, {2, 0}, false},    // one above it
        {0xff902030, 5, {2, 0.01}, true},  // 5 of 1000 pixels may differ
        {0xff902030, 20, {2, 0.01}, false},
        {0x00000000, 1, {10, 0}, false},  // alpha counts as a channel
    };
    for (const Case& c : cases) {
        // 40 x 25 gives 1000 pixels, so a fraction of 0.01 lets 10 differ: 5 pass and 20 fail.
        const Surface expected = filled(40, 25, 0xff102030);
        Surface actual = expected.copy();
        for (int i = 0; i < c.changed; ++i) actual.setPixel(i, 3, c.other);
        actual.markDirty();
        const CompareResult r = compareImages(actual, expected, c.options);
        EXPECT_EQ(r.matches, c.matches) << std::hex << c.other << " " << c.changed;
        // differingPixels should be zero for the untouched row and for the one within the
        // tolerance, yet above zero for the 5 of 1000 that still match.
        EXPECT_EQ(r.differingPixels > 0,
                  c.changed > 0 && !(c.options.tolerance >= 2 && c.other == 0xff122030));
    }
}

TEST(ImageCompare, SizeMismatchFails) {
    const CompareResult r = compareImages(filled(4, 4, 0), filled(4, 5, 0), {});
    EXPECT_FALSE(r.matches);
    EXPECT_NE(r.message.find("size differs"), std::string::npos);
}

TEST(ImageCompare, FailureWritesActualAndDiff) {
    const auto dir = std::filesystem::temp_directory_path() / "qv_compare_test";
    std::filesystem::remove_all(dir);
    const auto golden = dir / "golden" / "square.png";
    // The folder was just removed, so this also needs writePng to create the parent folders.
    ASSERT_TRUE(filled(8, 8, 0xffffffff).writePng(golden));

    Surface actual = filled(8, 8, 0xffffffff);
    actual.setPixel(2, 2, 0xff000000);
    actual.markDirty();
    const CompareResult r = compareWithGolden(actual, golden, dir / "out");
    EXPECT_FALSE(r.matches);
    EXPECT_EQ(r.differingPixels, 1);
    ASSERT_TRUE(std::filesystem::exists(r.actualPath));
    ASSERT_TRUE(std::filesystem::exists(r.diffPath));
    EXPECT_NE(r.message.find(r.diffPath.string()), std::string::npos);
    const auto diff = Surface::loadPng(r.diffPath);
    ASSERT_TRUE(diff);
    // The mask leaves out red, which the next check requires to be above 200.
    EXPECT_EQ(diff->pixel(2, 2) & 0xff00ffffu, 0xff000000u);  // red, no green or blue
    EXPECT_GT((diff->pixel(2, 2) >> 16) & 0xffu, 200u);

    EXPECT_TRUE(compareWithGolden(filled(8, 8, 0xffffffff), golden, dir / "out").matches);
    EXPECT_FALSE(compareWithGolden(actual, dir / "missing.png", dir / "out").matches);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace runtime
