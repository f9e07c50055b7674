/*
 * Tests the list of format runs on its own, by lengths and indices without any text. Setting,
 * inserting and erasing split runs where formats differ and join neighbours that become equal, so
 * the number of runs shows whether the list stays minimal.
 */
#include "runtime/text/TextRuns.h"

#include <gtest/gtest.h>

using runtime::TextFormat;
using runtime::TextRuns;

namespace {

TextFormat sized(double size) {
    TextFormat f;
    f.size = size;
    return f;
}

TEST(TextRuns, FormatsOnRangesSplitAndJoin) {
    TextRuns runs;
    runs.reset(10, TextFormat::defaults());
    // Splits the single run into 0 to 2, 2 to 5 and 5 to 10.
    runs.apply(sized(30), 2, 5);
    ASSERT_EQ(runs.runs().size(), 3u);
    EXPECT_EQ(runs.formatAt(1).size, 12);
    EXPECT_EQ(runs.formatAt(2).size, 30);
    EXPECT_EQ(runs.formatAt(4).size, 30);
    EXPECT_EQ(runs.formatAt(5).size, 12);
    EXPECT_EQ(runs.formatAt(2).font, TextFormat::defaults().font);  // merged, not replaced
    EXPECT_EQ(runs.common(2, 5).size, 30);
    EXPECT_FALSE(runs.common(0, 5).size);                  // mixed
    EXPECT_EQ(runs.common(0, 5).font, "Times New Roman");  // shared
    runs.apply(sized(12), 0, 10);
    EXPECT_EQ(runs.runs().size(), 1u);
    runs.apply(sized(40), 8, 100);  // clipped to the text
    EXPECT_EQ(runs.length(), 10u);
    EXPECT_EQ(runs.formatAt(9).size, 40);
}

TEST(TextRuns, InsertAndErase) {
    TextRuns runs;
    runs.reset(4, sized(10));
    runs.insert(2, 3, sized(20));
    EXPECT_EQ(runs.length(), 7u);
    EXPECT_EQ(runs.formatAt(1).size, 10);
    EXPECT_EQ(runs.formatAt(2).size, 20);
    EXPECT_EQ(runs.formatAt(5).size, 10);
    // The end is left out, so characters 0 and 6 remain; both have size 10 and join into one run.
    runs.erase(1, 6);
    EXPECT_EQ(runs.length(), 2u);
    EXPECT_EQ(runs.runs().size(), 1u);
    runs.erase(0, 2);
    EXPECT_TRUE(runs.runs().empty());
    runs.insert(5, 2, sized(8));  // past the end: appended
    EXPECT_EQ(runs.length(), 2u);
}

}  // namespace
