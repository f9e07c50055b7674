// The desktop test console: its window's layout, the log and its error lines.
#include <gtest/gtest.h>

#include <memory>

#include "host/ButtonLayout.h"
#include "host/SimpleButton.h"
#include "host/TestHarness.h"
#include "hostbase/ui/InlineCommand.h"
#include "runtime/display/Stage.h"
#include "runtime/display/UtilityWindow.h"
#include "runtime/render/Renderer.h"
#include "runtime/text/TextField.h"
#include "testing/GoldenCheck.h"
#include "testing/StageHarness.h"

namespace host::testing {

using hostbase::ICommand;
using hostbase::InlineCommand;
namespace {

// Native window support is a process-wide switch. Tests that need a window turn it on before
// createConsole, and the others rely on finding it off.
class TestHarnessTest : public ::testing::Test {
  protected:
    // Open windows are closed before support is switched off, so that neither reaches the next
    // test. Otherwise the test without native windows would depend on the running order.
    ~TestHarnessTest() override {
        runtime::UtilityWindow::closeAll();
        runtime::UtilityWindow::setSupported(false);
    }
    // The counter is captured as a plain pointer, so it must outlive the command. Null is allowed
    // and means that the runs are not counted.
    static std::shared_ptr<ICommand> command(const std::string& label, int* runs = nullptr) {
        return std::make_shared<InlineCommand>(label, [runs] {
            if (runs) ++*runs;
        });
    }
    runtime::testing::StageHarness harness_;
};

TEST_F(TestHarnessTest, WithoutNativeWindowsTheLogStillTakesLines) {
    TestHarness console;
    console.createConsole({command("Simulate Back Button")});
    EXPECT_FALSE(console.window());
    EXPECT_FALSE(console.controls());
    console.log("hello");
    // The log opens with its own start line, and the break is put before a new line and not after
    // it. Other tests here count on that, down to the exact length.
    EXPECT_EQ(console.logText()->text(), "[Sandbox Start]\nhello");
}

TEST_F(TestHarnessTest, WindowLayoutWithTheBackButtonCommand) {
    // Must come before createConsole, which decides there whether to build a window and controls.
    runtime::UtilityWindow::setSupported(true);
    TestHarness console;
    int runs = 0;
    console.createConsole({command("Simulate Back Button", &runs)});
    ASSERT_TRUE(console.window());
    const auto& window = *console.window();
    EXPECT_EQ(window.width(), 600);
    EXPECT_EQ(window.height(), 800);
    EXPECT_TRUE(window.activated());
    EXPECT_EQ(window.stage()->scaleMode(), runtime::ScaleMode::NoScale);
    const auto& controls = *console.controls();
    EXPECT_EQ(controls.y(), 580);
    EXPECT_EQ(console.statusText()->text(), "Ready");
    // The log lies over the controls.
    EXPECT_EQ(window.stage()->getChildIndex(console.logText().get()), 1);
    // The status text and one button. The button sits below the text, so its y is the text's
    // height plus the padding of 4.
    ASSERT_EQ(controls.numChildren(), 2);
    const auto button = controls.getChildAt(1);
    EXPECT_EQ(button->x(), 4);
    EXPECT_EQ(button->y(), console.statusText()->height() + 4);

    // Both lines end up in the golden picture below, so changing their wording means renewing that
    // picture.
    console.log("Game state is:main_menu");
    console.log("[ERROR] could not load game:missing.so", 2);
    runtime::Renderer renderer;
    runtime::Surface frame;
    renderer.renderStage(*window.stage(), frame, true);
    runtime::testing::expectGolden(frame, "host/test_console", runtime::testing::looseText());

    // The button runs its command on a click.
    const auto centre = runtime::testing::StageHarness::centreOf(*button);
    // A click needs both the press and the release on the button. The command is counted once for
    // the pair.
    window.stage()->pointerDown(centre.x, centre.y);
    window.stage()->pointerUp(centre.x, centre.y);
    EXPECT_EQ(runs, 1);
}

TEST_F(TestHarnessTest, ErrorLinesAreRedBoldWithTheirLineBreak) {
    TestHarness console;
    console.createConsole({});
    console.log("plain");
    // Taken before the error is logged, so the range starts at the line break in front of it. The
    // start line has 15 characters, a break 1 and "plain" 5, which makes 21; the error then covers
    // 21 to 28.
    const std::size_t begin = console.logText()->length();
    console.log("broken", 2);
    const auto f = console.logText()->getTextFormat(begin, console.logText()->length());
    EXPECT_EQ(f.color, std::optional<std::uint32_t>(0xFF0000));
    EXPECT_EQ(f.bold, std::optional<bool>(true));
    // The earlier text must not turn red when the error is formatted, so the format is applied to
    // the new range alone.
    const auto before = console.logText()->getTextFormat(0, begin);
    EXPECT_NE(before.color, std::optional<std::uint32_t>(0xFF0000));
}

TEST_F(TestHarnessTest, LogKeepsItsNewestCharacters) {
    TestHarness console;
    console.createConsole({});
    const std::string line(1000, 'a');
    // 120 lines of 1000 characters, each with its break, come to 120,120. The limit has to stay
    // below this total, or nothing would be cut and the length check would fail.
    for (int i = 0; i < 120; ++i) console.log(line);
    console.log("last");
    // An exact match, not an upper bound: a full log is cut to precisely the limit, with the loss
    // at the old end.
    EXPECT_EQ(console.logText()->length(), TestHarness::kLogLimit);
    EXPECT_TRUE(console.logText()->text().ends_with("\nlast"));
}

// More lines than the box holds: the log shows the newest, errors included; the wheel scrolls
// it back, where it stays while lines come in, and scrolled down to the end it follows again.
TEST_F(TestHarnessTest, TheLogFollowsItsNewestLineAndTheWheelScrollsBack) {
    // The wheel is sent through the window's stage, so this test needs a real console window.
    runtime::UtilityWindow::setSupported(true);
    TestHarness console;
    console.createConsole({command("Simulate Back Button")});
    ASSERT_TRUE(console.window());
    const auto& log = *console.logText();
    runtime::Stage& stage = *console.window()->stage();
    for (int i = 1; i <= 200; ++i) console.log("line " + std::to_string(i));
    console.log("[ERROR] could not load game:missing.so", 2);
    // bottomScrollV counts lines from 1 and getLineText from 0, hence the minus one. As a lambda
    // it reads the current scroll position at each call.
    const auto lastShown = [&] { return log.getLineText(log.bottomScrollV() - 1); };
    // If the text fitted the box, scrollV and maxScrollV would both be 1 and the following checks
    // would prove nothing.
    ASSERT_GT(log.maxScrollV(), 1);
    EXPECT_EQ(log.scrollV(), log.maxScrollV());
    EXPECT_EQ(lastShown(), "[ERROR] could not load game:missing.so");

    stage.mouseWheel(100, 100, 30);  // over the log
    const int back = log.scrollV();
    // A positive wheel step moves back by that many lines. The position is kept in a variable
    // because maxScrollV grows with the next line while scrollV must not.
    EXPECT_EQ(back, log.maxScrollV() - 30);
    console.log("line 202");
    EXPECT_EQ(log.scrollV(), back);  // still where the reader is

    // Far more than the lines there are, so the scroll stops at the end. Reaching the end is what
    // makes the log follow again.
    stage.mouseWheel(100, 100, -1000);
    console.log("line 203");
    EXPECT_EQ(log.scrollV(), log.maxScrollV());
    EXPECT_EQ(lastShown(), "line 203");
}

TEST_F(TestHarnessTest, RowLayoutPutsThePaddingBeforeEachButton) {
    // The row starts at 10, 20 with a padding of 4, so the first button lies at x 14 and y 24.
    // Later ones follow the previous button's actual width, and all three stay on the same y.
    ButtonLayout row({10, 20, 50, 10}, 4);
    runtime::Sprite parent;
    std::vector<std::shared_ptr<SimpleButton>> buttons;
    for (const char* label : {"One", "Second", "Third button"}) {
        buttons.push_back(std::make_shared<SimpleButton>(command(label)));
        // addButton returns the number of buttons including the new one, which is the size of the
        // list after the push.
        EXPECT_EQ(row.addButton(buttons.back()), buttons.size());
    }
    row.attach(parent);
    row.layout();
    EXPECT_EQ(parent.numChildren(), 3);
    EXPECT_EQ(buttons[0]->x(), 14);
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        EXPECT_DOUBLE_EQ(buttons[i]->x(), buttons[i - 1]->x() + buttons[i - 1]->width() + 4);
        EXPECT_EQ(buttons[i]->y(), 24);
    }
}

}  // namespace
}  // namespace host::testing
