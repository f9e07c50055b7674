/*
 * Drives an input field through focus, typing and editing keys, and checks both the text and the
 * events that follow. The fixture records the field's focus and change events in order, and most
 * tests call the field directly. The last one puts the field on a stage, where clicks move the
 * focus and events bubble to the parent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/text/TextField.h"
#include "runtime/time/Loop.h"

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
    // Goes straight to the field's key handling, so neither a stage nor a keyDown listener has a
    // say.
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
    // The text goes from Players by two backspaces to Playe, then A Playe, and delete takes the P
    // after the caret. That is five changes, as the home key edits nothing and a typed string
    // counts once.
    field->typeText("s");
    key(8);  // backspace
    key(8);
    key(36);  // home
    field->typeText("A ");
    key(46);                  // delete
    field->setFocused(true);  // no change, no event
    field->setFocused(false);
    EXPECT_EQ(field->text(), "A laye");
    EXPECT_EQ(events, (std::vector<std::string>{"focusIn", "change", "change", "change", "change",
                                                "change", "focusOut"}));
}

TEST_F(TextFieldInput, MaxCharsAndSingleLineLimitTyping) {
    field->setFocused(true);
    field->setMaxChars(5);
    // The line break is dropped first and uses up none of the limit, so five letters fit.
    field->typeText("ab\ncdefgh");
    EXPECT_EQ(field->text(), "abcde");
    field->typeText("x");
    EXPECT_EQ(field->text(), "abcde");
    key(13);
    EXPECT_EQ(field->text(), "abcde");
    // Zero lifts the limit, and with multiline on the enter key can add its break.
    field->setMaxChars(0);
    field->setMultiline(true);
    key(13);
    EXPECT_EQ(field->numLines(), 2);
    field->setText("ąę");
    field->setMaxChars(3);
    // The two letters already there take four bytes in UTF-8, so a limit in bytes would let
    // nothing in.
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

TEST_F(TextFieldInput, OnTheStageAClickFocusesAndKeysType) {
    // The loop is shared state, so it is reset before and after the test.
    runtime::Loop::current().reset();
    auto stage = runtime::Stage::create(400, 300);
    auto form = std::make_shared<runtime::Sprite>();
    stage->addChild(form);
    form->addChild(field);
    field->setPosition(10, 10);
    field->setWidth(200);
    field->setHeight(30);
    field->setText("Welcome Player");
    std::vector<std::string> bubbled;
    for (const char* type : {TextField::FOCUS_IN, TextField::FOCUS_OUT, Event::CHANGE}) {
        form->addEventListener(type, [&](Event& e) { bubbled.push_back(e.type()); });
    }
    stage->pointerDown(20, 20);
    stage->pointerUp(20, 20);
    EXPECT_TRUE(field->focused());
    EXPECT_EQ(stage->focus(), field);
    // Setting the text from code dispatches no change: the two recorded below come from the typing
    // and the backspace.
    field->setText("Player");
    // What the window's runner does: text input types, an unprevented keyDown edits.
    field->typeText("Oł");
    if (stage->keyDown(8, 8)) key(8);
    EXPECT_EQ(field->text(), "PlayerO");
    stage->pointerDown(300, 200);  // elsewhere: the focus goes
    stage->pointerUp(300, 200);
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(bubbled, (std::vector<std::string>{"focusIn", "change", "change", "focusOut"}));
    field->setFocused(true);  // through the stage
    EXPECT_EQ(stage->focus(), field);
    field->setFocused(false);
    EXPECT_EQ(stage->focus(), nullptr);
    form->removeChild(field);
    runtime::Loop::current().reset();
}

}  // namespace
