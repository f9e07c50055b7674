/*
 * Checks a text field's default format, its sizing, its removal from a parent and the font it
 * draws with in a given game. The fields are built directly and read back through their getters,
 * with a plain Sprite as the parent where one is needed. The fourth constructor argument settles
 * the sizing: 0 and 1 leave the field to follow its text, while from 2 up it is a fixed width that
 * wraps. The font test also depends on the game chosen through the fixture, which has to be set
 * before the field is built.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/GameFonts.h"
#include "engine/core/Text.h"
#include "runtime/display/Sprite.h"

namespace engine::test {
namespace {

class TextTest : public EngineTest {};

TEST_F(TextTest, DefaultsOfAFieldWithTextAndFontOnly) {
    auto t = std::make_shared<Text>("Score", "_TraceMe");
    const runtime::TextFormat& f = t->defaultTextFormat();
    EXPECT_EQ(f.font, "_TraceMe");
    EXPECT_EQ(f.size, 12);
    EXPECT_EQ(f.color, 0u);
    EXPECT_EQ(f.bold, false);
    EXPECT_EQ(f.italic, false);
    EXPECT_EQ(f.align, "center");
    EXPECT_EQ(f.letterSpacing, 0);
    EXPECT_TRUE(t->embedFonts());
    EXPECT_TRUE(t->multiline());
    EXPECT_FALSE(t->selectable());
    EXPECT_FALSE(t->wordWrap());
    EXPECT_EQ(t->autoSize(), "center");
    EXPECT_TRUE(t->filters().empty());
    // With no fixed width the field follows its text: the measured text width plus 4 in all.
    EXPECT_NEAR(t->width(), t->textWidth() + 4, 0.5);
}

TEST_F(TextTest, WidthAboveOneFixesTheWidthAndWraps) {
    // 0 and 1 both mean no fixed width, and 2 is the smallest value that wraps, so the loop and
    // the next field cover both sides of the limit.
    for (const unsigned width : {0u, 1u}) {
        auto t = std::make_shared<Text>("a b c", "_TraceMe", 20, width);
        EXPECT_FALSE(t->wordWrap()) << width;
    }
    auto fixed =
        std::make_shared<Text>("many words that need more than one line", "_TraceMe", 20, 2);
    EXPECT_TRUE(fixed->wordWrap());
    auto wide =
        std::make_shared<Text>("many words that need more than one line", "_TraceMe", 20, 120);
    EXPECT_NEAR(wide->width(), 120, 0.01);
    EXPECT_GT(wide->numLines(), 1);
}

TEST_F(TextTest, UpdateKeepsTheCentreOrTheFixedWidthAndTop) {
    auto parent = std::make_shared<runtime::Sprite>();
    auto slot = std::make_shared<Text>("", "_TraceMe", 20);
    parent->addChild(slot);
    slot->setX(300);
    slot->setY(40);
    // The centre to keep is that of the empty field, not x itself. If it were 4 wide at 300, its
    // centre would be 302, and a text 100 wide would have to move x to 252.
    const double centre = slot->x() + slot->width() / 2;
    slot->updateText("lantern");
    EXPECT_NEAR(slot->x() + slot->width() / 2, centre, 0.5);
    EXPECT_GT(slot->width(), 20);
    // The second update is measured against the first centre, so small shifts must not add up from
    // one update to the next.
    slot->updateText("a much longer word list");
    EXPECT_NEAR(slot->x() + slot->width() / 2, centre, 0.5);
    EXPECT_EQ(slot->defaultTextFormat().size, 20);

    auto box = std::make_shared<Text>("short", "_TraceMe", 20, 150);
    box->setY(10);
    const double h = box->height();
    box->updateText("a text long enough to wrap onto several lines in the box");
    EXPECT_NEAR(box->width(), 150, 0.01);
    EXPECT_DOUBLE_EQ(box->y(), 10);
    EXPECT_GT(box->height(), h);
}

TEST_F(TextTest, LineBreakStartsANewLine) {
    // 1 gives an unwrapped field and 300 a wrapping one wide enough for either word, so the count
    // of 2 comes from the line break alone.
    for (const unsigned width : {1u, 300u}) {
        auto t = std::make_shared<Text>("one\ntwo", "_TraceMe", 20, width);
        EXPECT_EQ(t->numLines(), 2) << width;
    }
}

TEST_F(TextTest, DestroyTakesTheFieldOffItsParentOnly) {
    auto parent = std::make_shared<runtime::Sprite>();
    auto t = std::make_shared<Text>("x", "_TraceMe");
    t->destroy();  // on no parent: nothing
    parent->addChild(t);
    t->destroy();
    EXPECT_EQ(t->parent(), nullptr);
    // Destroying only detaches the field: the same object can go on a parent again.
    parent->addChild(t);
    EXPECT_EQ(t->parent(), parent.get());
}

struct FontRow {
    Game variant;
    const char* named;
    const char* drawn;
};

TEST_F(TextTest, FontsAGameDoesNotCarryUseItsNearestCarriedFontInTheGamesFace) {
    const FontRow rows[] = {
        {Game::Velmora, "_TraceMe", "_TraceMe"},
        {Game::Velmora, "_AdobeHebrew", "_AdobeHebrew"},
        {Game::Velmora, "_Brad", "_TraceMe"},
        {Game::Tarrowind, "_AdobeHebrew", "_TektonProBoldCond"},
        {Game::Tarrowind, "_TektonProBoldCond", "_TektonProBoldCond"},
        {Game::Tarrowind, "_TektonProBold", "_TektonProBoldCond"},
        {Game::Tarrowind, "_TraceMe", "_TektonProBoldCond"},
        {Game::Ossenby, "_Gentium", "_Komix"},
        {Game::Ossenby, "_Komix", "_Komix"},
        {Game::Ossenby, "_LuckiestGuy", "_Komix"},
        {Game::Ossenby, "_Brad", "_Komix"},
    };
    for (const FontRow& row : rows) {
        SCOPED_TRACE(std::string(nameOf(row.variant)) + " " + row.named);
        // The same name gives different fonts by game: _TraceMe stays itself in Velmora but
        // becomes _TektonProBoldCond in Tarrowind.
        useGame(row.variant);
        auto t = std::make_shared<Text>("Score: 120", row.named, 18);
        EXPECT_EQ(t->defaultTextFormat().font, row.drawn);
        // The requested name is kept apart from the drawn font, so a substitution does not lose
        // it.
        EXPECT_EQ(t->requestedFont(), row.named);
        EXPECT_GT(t->textWidth(), 0);  // drawn, not blank
    }
}

}  // namespace
}  // namespace engine::test
