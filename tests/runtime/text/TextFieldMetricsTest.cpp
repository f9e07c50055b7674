/*
 * Measures laid-out text: widths and heights, line breaks and wrapping, alignment, auto-sizing,
 * and the boxes of lines and characters. Since glyph sizes depend on the font, the tests mostly
 * compare one measurement with another rather than with fixed numbers. The fixed numbers come from
 * the box: a gutter of 2 pixels on each side, so the text has 4 pixels less than the field in both
 * directions. The layout follows each change of text, format or box, so the measurements can be
 * read straight after a setter.
 */
#include "runtime/text/TextField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "runtime/text/TextLayout.h"

using runtime::TextField;
using runtime::TextFormat;

namespace {

// The default format is set before the text, since text takes the default format of the moment it
// is set. Auto-size stays off, so the box keeps its initial 100 by 100 whatever the text measures.
std::shared_ptr<TextField> field(const std::string& text, double size = 12,
                                 const std::string& font = "Arial",
                                 const std::string& align = "left") {
    auto f = std::make_shared<TextField>();
    f->setDefaultTextFormat(TextFormat(font, size, 0, false, false, align));
    f->setText(text);
    return f;
}

TEST(TextFieldMetrics, WidthGrowsWithTextAndSize) {
    EXPECT_DOUBLE_EQ(field("")->textWidth(), 0);
    const double one = field("a")->textWidth();
    const double four = field("aaaa")->textWidth();
    EXPECT_GT(one, 0);
    EXPECT_NEAR(four, 4 * one, 0.5);
    EXPECT_NEAR(field("aaaa", 24)->textWidth(), 2 * four, 1.0);
    EXPECT_GT(field("aaaa", 24)->textHeight(), field("aaaa", 12)->textHeight());
    EXPECT_GT(field("Score")->textHeight(), 12);  // a line is taller than the em

    auto spaced = field("aaaa");
    TextFormat f;
    f.letterSpacing = 3;
    spaced->setTextFormat(f);
    // Four characters have three gaps, so a spacing of 3 adds 9 pixels and nothing follows the
    // last character.
    EXPECT_NEAR(spaced->textWidth(), four + 3 * 3, 0.5);  // between characters

    auto bold = field("Hello");
    // Clears the letter spacing, so that bold alone can account for the extra width.
    f = {};
    f.bold = true;
    bold->setTextFormat(f);
    EXPECT_GT(bold->textWidth(), field("Hello")->textWidth());
}

// Sizes past what the layout can hold draw at the largest size, never overflow it.
TEST(TextFieldMetrics, HugeSizesAreHeldAtTheLargest) {
    const double largest = field("Ag", runtime::TextLayout::kMaxTextSize)->textHeight();
    EXPECT_GT(largest, field("Ag", 100)->textHeight());
    for (const double size : {2.2e6, 1e300, std::numeric_limits<double>::infinity()}) {
        EXPECT_DOUBLE_EQ(field("Ag", size)->textHeight(), largest) << size;
    }
    auto spaced = field("aaaa");
    TextFormat f;
    f.letterSpacing = 1e12;
    f.leading = -1e12;
    spaced->setTextFormat(f);
    // Only finiteness is asked for, as the limits for spacing and leading are not pinned down
    // here.
    EXPECT_TRUE(std::isfinite(spaced->textWidth()));
}

TEST(TextFieldMetrics, LeadingSpacesLinesApart) {
    // Leading goes into the default format before the text is set, so each line has it from the
    // start.
    const auto withLeading = [](const std::string& text, double leading) {
        auto f = std::make_shared<TextField>();
        TextFormat format("Arial", 12, 0);
        format.leading = leading;
        f->setDefaultTextFormat(format);
        f->setText(text);
        return f;
    };
    const auto tight = withLeading("one\ntwo", 0);
    const auto loose = withLeading("one\ntwo", 10);
    EXPECT_NEAR(loose->textHeight(), tight->textHeight() + 10, 0.5);  // between the lines
    // A single line has no next line to be set apart from, so its height stays the same.
    EXPECT_NEAR(withLeading("one", 10)->textHeight(), withLeading("one", 0)->textHeight(), 0.5);
    EXPECT_DOUBLE_EQ(loose->getLineMetrics(0)->leading, 10);
    // Character 4 is the first of the second line, as the break takes index 3.
    EXPECT_NEAR(loose->getCharBoundaries(4)->y - tight->getCharBoundaries(4)->y, 10, 0.5);
}

TEST(TextFieldMetrics, LineBreaksAndWordWrapMakeLines) {
    // A carriage return followed by a line feed is one break; taken as two it would give three
    // lines.
    for (const char* text : {"one\ntwo", "one\rtwo", "one\r\ntwo"}) {
        auto f = field(text);
        EXPECT_EQ(f->numLines(), 2) << text;
        EXPECT_EQ(f->getLineText(1), "two");
    }
    auto wrapped = field("");
    wrapped->setWidth(100);
    wrapped->setWordWrap(true);
    wrapped->setText("the quick brown fox jumps over the lazy dog and runs away");
    EXPECT_GT(wrapped->numLines(), 2);
    for (int i = 0; i < wrapped->numLines(); ++i) {
        // A width of 100 less the two gutters leaves 96 for the text, and the half pixel is
        // tolerance.
        EXPECT_LE(wrapped->getLineMetrics(i)->width, 96.5) << "line " << i;
    }
    // A word too long for a line breaks inside the word.
    auto longWord = field("");
    longWord->setWidth(40);
    longWord->setWordWrap(true);
    longWord->setText("Supercalifragilistic");
    EXPECT_GT(longWord->numLines(), 1);
    EXPECT_LE(longWord->textWidth(), 36.5);
}

TEST(TextFieldMetrics, AutoSizeFitsTheBoxAndKeepsTheAnchoredEdge) {
    // The anchor is the fraction of the width that must stay put. If a box grows from 20 to 100
    // pixels, x stays for 0, drops by 40 for 0.5 and by 80 for 1.
    struct Case {
        const char* mode;
        double anchor;  // 0 left edge, 0.5 centre, 1 right edge stays
    };
    for (const Case c : {Case{"left", 0}, Case{"center", 0.5}, Case{"right", 1}}) {
        auto f = field("Hi");
        f->setX(300);
        f->setY(40);
        f->setAutoSize(c.mode);
        // Taken after auto-size is on, so the reference is the fitted box and not the initial one
        // of 100.
        const double anchored = f->x() + c.anchor * f->fieldWidth();
        EXPECT_NEAR(f->fieldWidth(), f->textWidth() + 4, 1e-9) << c.mode;
        EXPECT_NEAR(f->fieldHeight(), f->textHeight() + 4, 1e-9) << c.mode;
        f->setText("Hello, wide world");
        EXPECT_NEAR(f->x() + c.anchor * f->fieldWidth(), anchored, 1e-9) << c.mode;
        EXPECT_NEAR(f->fieldWidth(), f->textWidth() + 4, 1e-9) << c.mode;
        EXPECT_DOUBLE_EQ(f->y(), 40) << c.mode;
    }
    auto fixed = field("Hello");
    EXPECT_DOUBLE_EQ(fixed->fieldWidth(), 100);  // "none" keeps the box
    EXPECT_DOUBLE_EQ(fixed->fieldHeight(), 100);
}

TEST(TextFieldMetrics, CentredAutoSizeKeepsTheCentreOfARotatedField) {
    auto f = field("");
    f->setAutoSize("center");
    // At 90 degrees the field's own x axis runs down its parent, so keeping the centre means
    // moving y. A correction to x alone would push the field sideways.
    f->setRotation(90);
    f->setPosition(100, 100);
    // The empty field is 4 wide, so the middle of its top edge starts at 100, 102.
    const runtime::Point before = f->localToGlobal({f->fieldWidth() / 2, 0});
    f->setText("A longer text");
    const runtime::Point after = f->localToGlobal({f->fieldWidth() / 2, 0});
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
}

TEST(TextFieldMetrics, FixedWidthWithWrapKeepsWidthAndTopWhileHeightFollows) {
    // The order in which the games build a wrapped text.
    auto f = std::make_shared<TextField>();
    f->setDefaultTextFormat(TextFormat("_AdobeHebrew", 20, 0xFFFFFF, false, false, "center"));
    f->setAutoSize("center");
    f->setMultiline(true);
    f->setSelectable(false);
    // The width is set while auto-size is on and wrapping still off. It must survive until
    // wrapping is turned on, which makes 200 the fixed width and leaves only the height to fit.
    f->setWidth(200);
    f->setWordWrap(true);
    f->setText("short");
    f->setPosition(50, 60);
    const double oneLine = f->fieldHeight();
    f->setText("a much longer text that cannot fit on a single line of the field");
    EXPECT_DOUBLE_EQ(f->fieldWidth(), 200);
    EXPECT_DOUBLE_EQ(f->x(), 50);
    EXPECT_DOUBLE_EQ(f->y(), 60);
    // One line of height L gives a box of L + 4, so the limit is 2L: with L at 24 the first box is
    // 28, the limit 48 and two lines make 52.
    EXPECT_GT(f->fieldHeight(), 2 * oneLine - 8);
    EXPECT_NEAR(f->fieldHeight(), f->textHeight() + 4, 1e-9);
    // Centred lines sit in the middle of the box.
    const auto m = f->getLineMetrics(0);
    EXPECT_NEAR(m->x + m->width / 2, 100, 1.0);
}

TEST(TextFieldMetrics, AlignmentOfAFixedBoxWithoutWrap) {
    struct Case {
        const char* align;
        double expectedLeft;  // as a fraction of the free room
    };
    for (const Case c : {Case{"left", 0}, Case{"center", 0.5}, Case{"right", 1}}) {
        auto f = field("Hello", 12, "Arial", c.align);
        f->setWidth(200);
        const auto m = f->getLineMetrics(0);
        ASSERT_TRUE(m);
        EXPECT_NEAR(m->x, 2 + c.expectedLeft * (196 - m->width), 0.01) << c.align;
        EXPECT_NEAR(f->getCharBoundaries(0)->x, m->x, 0.01) << c.align;
    }
}

TEST(TextFieldMetrics, LineMetricsAndCharacterBoundaries) {
    auto f = field("Wąż’s\nline two");
    // Five characters, the break and eight more make 14, while the same text takes 18 bytes in
    // UTF-8.
    ASSERT_EQ(f->length(), 14u);  // code points, not bytes
    const auto l0 = f->getLineMetrics(0);
    const auto l1 = f->getLineMetrics(1);
    ASSERT_TRUE(l0 && l1);
    EXPECT_FALSE(f->getLineMetrics(2));
    EXPECT_NEAR(l0->ascent + l0->descent, l0->height, 1e-6);
    EXPECT_GT(l0->ascent, l0->descent);
    EXPECT_NEAR(l0->x, 2, 1e-6);

    double lastRight = 0;
    // Index 5 is the break, so the loop stops before it. Each box must start where the last one
    // ended, which shows there are no gaps or overlaps, and the last must end with the line.
    for (std::size_t i = 0; i < 5; ++i) {
        const auto box = f->getCharBoundaries(i);
        ASSERT_TRUE(box) << i;
        EXPECT_GT(box->width, 0) << i;
        EXPECT_NEAR(box->y, 2, 1e-6) << i;
        EXPECT_NEAR(box->x, i == 0 ? 2 : lastRight, 0.01) << i;
        lastRight = box->x + box->width;
    }
    EXPECT_NEAR(lastRight, 2 + l0->width, 0.01);
    const auto second = f->getCharBoundaries(6);
    EXPECT_NEAR(second->y, 2 + l0->height, 0.01);
    // The last character is 13, so the length itself is already out of range and gives no box.
    EXPECT_FALSE(f->getCharBoundaries(14));

    EXPECT_EQ(f->getLineIndexOfChar(2), 0);
    EXPECT_EQ(f->getLineIndexOfChar(7), 1);
    EXPECT_EQ(f->getLineIndexOfChar(99), -1);
    EXPECT_EQ(f->getLineOffset(1), 6);
    EXPECT_EQ(f->getLineLength(0), 6);  // with its break
    EXPECT_EQ(f->getLineText(0), "Wąż’s\n");
    EXPECT_EQ(f->getCharIndexAtPoint(second->x + 1, second->y + 1), 6);
    // The point is inside the box of 100 by 100 but away from the text, so no character is found.
    EXPECT_EQ(f->getCharIndexAtPoint(90, 90), -1);
}

TEST(TextFieldMetrics, EmptyTextHasOneLineOfTheDefaultFormat) {
    auto small = field("", 12);
    auto large = field("", 40);
    small->setAutoSize("left");
    large->setAutoSize("left");
    EXPECT_EQ(small->numLines(), 1);
    // No text leaves only the two gutters, 4 pixels in all, while the height still follows the
    // size of the default format.
    EXPECT_DOUBLE_EQ(small->fieldWidth(), 4);
    EXPECT_GT(large->fieldHeight(), small->fieldHeight());
}

}  // namespace

// Fields with equal text and format share one laid-out text; a change to one field must
// never show in another.
TEST(TextFieldMetrics, FieldsWithEqualTextStayIndependent) {
    // Both fields start with the same text and format, the case in which a layout is shared. Each
    // later change is made to one field, and the other is measured again to show that it kept its
    // own.
    auto a = field("Play", 20);
    auto b = field("Play", 20);
    const double shared = a->textWidth();
    EXPECT_DOUBLE_EQ(b->textWidth(), shared);

    b->appendText(" again");
    EXPECT_GT(b->textWidth(), shared);
    EXPECT_DOUBLE_EQ(a->textWidth(), shared);

    b->setTextFormat(TextFormat("Arial", 40), 0, 4);
    EXPECT_DOUBLE_EQ(a->textWidth(), shared);
    auto c = field("Play", 20, "Arial", "left");
    c->setWordWrap(true);
    // Leaves 26 pixels for the text, too few for the word at size 20, so it breaks inside while
    // the first field keeps one line.
    c->setWidth(30);
    EXPECT_GT(c->numLines(), a->numLines());
    EXPECT_EQ(a->numLines(), 1);
}
