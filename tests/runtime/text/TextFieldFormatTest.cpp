/*
 * Checks how a text field keeps a format for each stretch of its text, and how its box, scale and
 * tweens relate. Formats are merged: members left unset keep what was there, so the tests often
 * set just a size or a colour. Ranges are character indices with the end left out, and a query
 * over a range gives a member only where the whole range agrees on it. New text takes its format
 * from the default or from the text it replaces.
 */
#include <gtest/gtest.h>

#include <memory>

#include "runtime/text/TextField.h"

using runtime::TextField;
using runtime::TextFormat;

namespace {

TextFormat sized(double size) {
    TextFormat f;
    f.size = size;
    return f;
}

TEST(TextFieldFormat, RangesKeepTheirOwnFormat) {
    auto f = std::make_shared<TextField>();
    f->setDefaultTextFormat(TextFormat("Arial", 12, 0x000000));
    f->setText("SCORE: 120");
    TextFormat red;
    red.color = 0xFF0000;
    red.size = 30;
    // The label with its space fills 0 to 6, so 7 to 10 covers just the digits.
    f->setTextFormat(red, 7, 10);
    EXPECT_EQ(f->getTextFormat(7, 10).color, 0xFF0000u);
    EXPECT_EQ(f->getTextFormat(0, 7).size, 12);
    EXPECT_FALSE(f->getTextFormat().size);  // mixed over the whole text
    EXPECT_EQ(f->getTextFormat().font, "Arial");
    EXPECT_GT(f->getCharBoundaries(8)->height, f->getCharBoundaries(1)->height);
    // The default format is untouched.
    EXPECT_EQ(f->defaultTextFormat().size, 12);
    // Setting the text gives all of it the default format again.
    f->setText("SCORE: 130");
    EXPECT_EQ(f->getTextFormat().size, 12);
    EXPECT_EQ(f->formatRuns().size(), 1u);
}

TEST(TextFieldFormat, AppendedTextTakesTheDefaultFormat) {
    // The console's way: append a line, then colour it.
    auto f = std::make_shared<TextField>();
    f->setDefaultTextFormat(TextFormat("Arial", 10));
    f->setText("[Sandbox Start]");
    f->appendText("\nerror line");
    TextFormat red;
    red.color = 0xFF0000;
    // The first line has 15 characters and its break is at 15, so the error line runs from 16 up
    // to 26, the length at this point.
    f->setTextFormat(red, 16, f->length());
    f->appendText("\nnext");
    EXPECT_EQ(f->numLines(), 3);
    EXPECT_EQ(f->getTextFormat(16, 26).color, 0xFF0000u);
    EXPECT_EQ(f->getTextFormat(27, f->length()).color, 0u);
    EXPECT_EQ(f->text(), "[Sandbox Start]\nerror line\nnext");
}

TEST(TextFieldFormat, ReplacedTextTakesTheFormatOfWhatItReplaces) {
    auto f = std::make_shared<TextField>();
    f->setText("abcdef");
    f->setTextFormat(sized(20), 2, 4);
    f->replaceText(2, 4, "XYZ");
    EXPECT_EQ(f->text(), "abXYZef");
    // The new text is one character longer than the old, so size 20 now covers 2 to 5 and the
    // untouched tail moves to 5.
    EXPECT_EQ(f->getTextFormat(2, 5).size, 20);
    EXPECT_EQ(f->getTextFormat(5, 7).size, 12);
}

TEST(TextFieldFormat, DefaultFormatMergesAndTextColorSetsAll) {
    auto f = std::make_shared<TextField>();
    f->setDefaultTextFormat(TextFormat("_Komix", 18, 0x112233));
    f->setDefaultTextFormat(sized(22));  // unset members stay
    EXPECT_EQ(f->defaultTextFormat().font, "_Komix");
    EXPECT_EQ(f->defaultTextFormat().size, 22);
    f->setText("abc");
    f->setTextFormat(sized(30), 0, 1);
    f->setTextColor(0xFFFFFF);
    EXPECT_EQ(f->getTextFormat().color, 0xFFFFFFu);
    EXPECT_EQ(f->textColor(), 0xFFFFFFu);
    f->appendText("d");
    // The appended letter is white too, so setting the text colour also changes the default
    // format.
    EXPECT_EQ(f->getTextFormat(3, 4).color, 0xFFFFFFu);
}

TEST(TextFieldFormat, UnknownAutoSizeIsNone) {
    auto f = std::make_shared<TextField>();
    f->setText("x");
    f->setAutoSize("middle");
    EXPECT_EQ(f->autoSize(), "none");
    EXPECT_DOUBLE_EQ(f->fieldWidth(), 100);
}

TEST(TextFieldFormat, BoxIsTheContentAndTweensSetIt) {
    auto f = std::make_shared<TextField>();
    f->setWidth(150);
    f->setHeight(30);
    EXPECT_EQ(f->contentBounds(), (runtime::Rectangle{0, 0, 150, 30}));
    // The field has no text, so the hit test goes by the box and not by glyphs.
    EXPECT_TRUE(f->hitTestLocal({149, 29}));
    EXPECT_FALSE(f->hitTestLocal({151, 10}));
    f->setScale(2);
    EXPECT_DOUBLE_EQ(f->width(), 300);  // in the parent's space
    // A tween sets the field's own width, not the scaled one, and the scale stays at 2.
    EXPECT_TRUE(f->tweenSet("width", 80));
    EXPECT_DOUBLE_EQ(f->fieldWidth(), 80);
    EXPECT_DOUBLE_EQ(f->scaleX(), 2);
    double h = 0;
    EXPECT_TRUE(f->tweenGet("height", h));
    EXPECT_DOUBLE_EQ(h, 30);
}

}  // namespace
