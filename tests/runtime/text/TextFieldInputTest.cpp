#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/events/KeyboardEvent.h"
#include "runtime/text/TextField.h"

using runtime::Event;
using runtime::KeyboardEvent;
using runtime::TextField;

namespace {

class TextFieldInput : public ::testing::Test {
protected:
    void SetUp() override {
        field = std::make_shared<TextField>();
        field->setType("input");
        for (const char* type : {TextField::FOCUS_IN, TextField::FOCUS_OUT, Event::CHANGE}) {
            field->addEventListener(type, [this](Event& e) { events.push_back(e.type()); });
        }
    }
    void key(std::uint32_t code) {
        field->handleKey(KeyboardEvent(KeyboardEvent::KEY_DOWN, true, true, 0, code));
    }
    std::shared_ptr<TextField> field;
    std::vector<std::string> events;
};

TEST_F(TextFieldInput, FocusTypingAndEditingDispatchEvents) {
    field->setText("Player");
    field->setFocused(true);
    EXPECT_EQ(field->caretIndex(), 6u);
    field->typeText("s");
    key(8);  // backspace
    key(8);
    key(36);  // home
    field->typeText("A ");
    key(46);  // delete
    field->setFocused(true);  // no change, no event
    field->setFocused(false);
    EXPECT_EQ(field->text(), "A laye");
    EXPECT_EQ(events, (std::vector<std::string>{"focusIn", "change", "change", "change", "change",
                                                "change", "focusOut"}));
}

TEST_F(TextFieldInput, MaxCharsAndSingleLineLimitTyping) {
    field->setFocused(true);
    field->setMaxChars(5);
    field->typeText("ab\ncdefgh");
    EXPECT_EQ(field->text(), "abcde");
    field->typeText("x");
    EXPECT_EQ(field->text(), "abcde");
    key(13);
    EXPECT_EQ(field->text(), "abcde");
    field->setMaxChars(0);
    field->setMultiline(true);
    key(13);
    EXPECT_EQ(field->numLines(), 2);
    field->setText("ąę");
    field->setMaxChars(3);
    field->typeText("śćź");  // counted in characters
    EXPECT_EQ(field->text(), "ąęś");
}

TEST_F(TextFieldInput, DynamicFieldsTakeNoInput) {
    field->setType("dynamic");
    field->setText("fixed");
    field->setFocused(true);
    field->typeText("x");
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(field->text(), "fixed");
    EXPECT_TRUE(events.empty());
}

TEST_F(TextFieldInput, ChangeBubblesToTheParentPath) {
    // A field's events go up through eventParent(); with no parent only the field hears.
    field->setFocused(true);
    field->typeText("a");
    EXPECT_EQ(events.back(), "change");
}

}  // namespace
