/*
 * Checks how font names used by content are turned into faces of installed families. Most tests
 * build a table from a fixed set of families, so their results do not depend on the machine; the
 * last one asks the shared table about the real fonts. The log is part of the result: a name that
 * finds a face stays silent, and one that falls to the default is reported.
 */
#include "runtime/text/FontTable.h"

#include <gtest/gtest.h>

#include "runtime/core/Log.h"

using runtime::FontFace;
using runtime::FontTable;

namespace {

// Gentium Basic is left out, so "_Gentium" has to fall back to Liberation Serif in the table
// below.
const std::set<std::string> kInstalled = {"Comic Neue",       "Liberation Sans", "Liberation Serif",
                                          "Liberation Mono",  "DejaVu Sans",     "DejaVu Serif",
                                          "DejaVu Sans Mono", "Noto Color Emoji"};

TEST(FontTable, EveryNamedFontMapsToAnInstalledFace) {
    struct Case {
        const char* name;
        FontFace face;
    };
    const Case cases[] = {
        {"_Komix", {"Comic Neue", true}},
        {"_TraceMe", {"Comic Neue"}},
        {"_AdobeHebrew", {"Liberation Serif"}},
        {"_AdobeHebrewBold", {"Liberation Serif", true}},
        {"_TektonProBold", {"Comic Neue", true}},
        {"_TektonProBoldCond", {"DejaVu Sans", true, false, true}},
        {"_Gentium", {"Liberation Serif"}},
        {"_Brad", {"Liberation Sans"}},
        {"_LuckiestGuy", {"Comic Neue", true}},
        {"Cooper Black", {"DejaVu Serif", true}},
        {"Arial", {"Liberation Sans"}},
        {"arial", {"Liberation Sans"}},
        {"Times New Roman", {"Liberation Serif"}},
        {"_sans", {"DejaVu Sans"}},
        {"DejaVu Sans Mono", {"DejaVu Sans Mono"}},  // an installed family as it is
    };
    const FontTable table(kInstalled);
    runtime::LogCapture log;
    for (const auto& c : cases) {
        EXPECT_EQ(table.resolve(c.name), c.face) << c.name;
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(FontTable, FallsBackInOrderThenToTheDefault) {
    // Without Comic Neue, "_Komix" moves on to DejaVu Sans and stays bold.
    const FontTable noComic({"DejaVu Sans", "DejaVu Serif", "Gentium Basic"});
    EXPECT_EQ(noComic.resolve("_Komix"), (FontFace{"DejaVu Sans", true}));
    EXPECT_EQ(noComic.resolve("_Gentium"), (FontFace{"Gentium Basic"}));
    EXPECT_EQ(noComic.resolve("_AdobeHebrew"), (FontFace{"DejaVu Serif"}));

    const FontTable nothing({});
    runtime::LogCapture log;
    EXPECT_EQ(nothing.resolve("Arial"), FontTable::defaultFace());
    EXPECT_EQ(nothing.resolve("Arial"), FontTable::defaultFace());
    EXPECT_EQ(nothing.resolve("_NoSuchFont"), FontTable::defaultFace());
    EXPECT_EQ(nothing.resolve("_NOSUCHFONT"), FontTable::defaultFace());
    // Four lookups give two lines: "Arial" is repeated, and the two spellings of "_NoSuchFont"
    // count as one name because case is ignored.
    ASSERT_EQ(log.lines().size(), 2u);  // once per name
    EXPECT_TRUE(log.contains("Arial"));
    EXPECT_TRUE(log.contains("_NoSuchFont"));
}

TEST(FontTable, AddedNamesReplaceBuiltIns) {
    FontTable table(kInstalled);
    // The added face wins although Comic Neue, the built-in choice, is installed. The name is then
    // found in lower case too.
    table.add("_Komix", {{"Liberation Mono"}});
    EXPECT_TRUE(table.knows("_komix"));
    EXPECT_EQ(table.resolve("_Komix"), (FontFace{"Liberation Mono"}));
}

// Depends on the machine: it fails where a name resolves to a family that is not installed.
TEST(FontTable, ThisMachinesFontsCoverEveryName) {
    runtime::LogCapture log;
    for (const char* name :
         {"_Komix", "_TraceMe", "_AdobeHebrew", "_AdobeHebrewBold", "_TektonProBold",
          "_TektonProBoldCond", "_Gentium", "_Brad", "_LuckiestGuy", "Cooper Black", "Arial"}) {
        const FontFace face = FontTable::instance().resolve(name);
        EXPECT_TRUE(FontTable::instance().installed(face.family)) << name;
    }
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
