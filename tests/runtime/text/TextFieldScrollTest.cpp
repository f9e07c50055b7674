// Text taller than its field scrolls by whole lines, by scrollV or by the mouse wheel over it.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/text/TextField.h"

using runtime::TextField;

namespace {

std::shared_ptr<TextField> lines(int count, double height) {
    auto f = std::make_shared<TextField>();
    f->setDefaultTextFormat(runtime::TextFormat("Arial", 12));
    f->setMultiline(true);
    std::string text = "line 1";
    for (int i = 2; i <= count; ++i) text += "\nline " + std::to_string(i);
    f->setText(text);
    f->setWidth(200);
    f->setHeight(height);
    return f;
}

// How many whole lines the box shows (the lines are all of one height).
int visibleLines(const TextField& f) {
    return static_cast<int>((f.fieldHeight() - 2 * TextField::kGutter) /
                            f.getLineMetrics(0)->height);
}

TEST(TextFieldScroll, ScrollVShowsLaterLinesWithinItsRange) {
    const auto f = lines(20, 60);
    ASSERT_EQ(f->numLines(), 20);
    const int shown = visibleLines(*f);
    ASSERT_GE(shown, 2);
    EXPECT_EQ(f->scrollV(), 1);
    EXPECT_EQ(f->maxScrollV(), 20 - shown + 1);
    EXPECT_EQ(f->bottomScrollV(), shown);
    EXPECT_EQ(f->getLineIndexOfChar(f->getCharIndexAtPoint(5, 4)), 0);

    f->setScrollV(5);
    EXPECT_EQ(f->scrollV(), 5);
    EXPECT_EQ(f->bottomScrollV(), 5 + shown - 1);
    EXPECT_EQ(f->getLineIndexOfChar(f->getCharIndexAtPoint(5, 4)), 4);  // drawn on top

    // Past the end: the last lines, and still the last lines as text is added.
    f->setScrollV(std::numeric_limits<int>::max());
    EXPECT_EQ(f->scrollV(), f->maxScrollV());
    EXPECT_EQ(f->bottomScrollV(), 20);
    f->appendText("\nline 21\nline 22");
    EXPECT_EQ(f->scrollV(), 22 - shown + 1);
    EXPECT_EQ(f->bottomScrollV(), 22);
    f->setScrollV(-4);
    EXPECT_EQ(f->scrollV(), 1);

    // Text that fits does not scroll.
    const auto shortText = lines(2, 60);
    shortText->setScrollV(3);
    EXPECT_EQ(shortText->maxScrollV(), 1);
    EXPECT_EQ(shortText->scrollV(), 1);
}

TEST(TextFieldScroll, TheWheelOverAFieldScrollsIt) {
    const auto stage = runtime::Stage::create(300, 300);
    const auto f = lines(20, 60);
    stage->addChild(f);
    const int last = f->maxScrollV();
    f->setScrollV(last);
    int scrolls = 0;
    int delta = 0;
    f->addEventListener(TextField::SCROLL, [&](runtime::Event&) { ++scrolls; });
    f->addEventListener(runtime::MouseEvent::MOUSE_WHEEL, [&](runtime::Event& e) {
        delta = static_cast<runtime::MouseEvent&>(e).delta;
    });
    const struct {
        int wheel;
        int scrollV;
        int scrolls;
    } steps[] = {
        {3, last - 3, 1},                     // away from the user: back towards the start
        {1, last - 4, 2}, {-2, last - 2, 3},  // towards the user
        {-50, last, 4},                       // held at the end
        {-3, last, 4},                        // at the end already: no scroll
        {100, 1, 5},      {1, 1, 5},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.wheel);
        stage->mouseWheel(20, 20, step.wheel);
        EXPECT_EQ(delta, step.wheel);
        EXPECT_EQ(f->scrollV(), step.scrollV);
        EXPECT_EQ(scrolls, step.scrolls);
    }
    // Beside the field, and over a field that does not take the wheel, nothing scrolls.
    stage->mouseWheel(250, 250, -3);
    EXPECT_EQ(f->scrollV(), 1);
    f->setMouseWheelEnabled(false);
    stage->mouseWheel(20, 20, -3);
    EXPECT_EQ(f->scrollV(), 1);
    EXPECT_EQ(scrolls, 5);
}

}  // namespace
