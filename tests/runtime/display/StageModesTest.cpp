/*
 * Checks the text forms of the stage's scale mode, alignment, quality and orientation in both
 * directions. Parsing gives an optional: a known name yields its value, and an unknown one yields
 * nothing and leaves a line in the log.
 */
#include "runtime/display/StageModes.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/core/Log.h"

namespace runtime {
namespace {

// Every name reads back as its value and is written as it was read; case does not matter.
TEST(StageModes, NamesReadOnceAndWriteBack) {
    // value() throws on an empty optional, so a name that fails to parse fails the test too.
    for (const char* n : {"showAll", "noScale", "exactFit", "noBorder"})
        EXPECT_EQ(nameOf(parseScaleMode(n).value()), n);
    for (const char* n : {"", "T", "B", "L", "R", "TL", "TR", "BL", "BR"})
        EXPECT_EQ(nameOf(parseStageAlign(n).value()), n);
    for (const char* n : {"low", "medium", "high", "best"})
        EXPECT_EQ(nameOf(parseStageQuality(n).value()), n);
    for (const char* n : {"default", "rotatedLeft", "rotatedRight", "upsideDown", "unknown"})
        EXPECT_EQ(nameOf(parseOrientation(n).value()), n);
    EXPECT_EQ(parseScaleMode("NOBORDER"), ScaleMode::NoBorder);
    EXPECT_EQ(parseStageAlign("tl"), StageAlign::TopLeft);
    EXPECT_EQ(parseStageQuality("BEST"), StageQuality::Best);
    EXPECT_EQ(parseOrientation("rotatedleft"), Orientation::RotatedLeft);
}

TEST(StageModes, AnUnknownNameIsLoggedAndGivesNothing) {
    struct Case {
        const char* what;
        bool parsed;
    };
    // Must come before the table: the parse calls run while `cases` is being built, so a later
    // capture would miss their messages.
    LogCapture log;
    // `what` is also the wording expected in the log, as in "unknown align". Alignments go by
    // their short names, so TOPLEFT is refused where TL is read.
    const Case cases[] = {
        {"scale mode", parseScaleMode("fitAll").has_value()},
        {"align", parseStageAlign("TOPLEFT").has_value()},
        {"quality", parseStageQuality("8x8").has_value()},
        {"orientation", parseOrientation("sideways").has_value()},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.parsed) << c.what;
        EXPECT_TRUE(log.contains("unknown " + std::string(c.what))) << c.what;
    }
    EXPECT_TRUE(log.contains("\"fitAll\""));
}

}  // namespace
}  // namespace runtime
