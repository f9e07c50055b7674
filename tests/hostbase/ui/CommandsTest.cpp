// Commands and the stage-button adapter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hostbase/ui/InlineCommand.h"
#include "hostbase/ui/StageButtonAdapter.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/MouseEvent.h"
#include "testing/StageHarness.h"

namespace hostbase::testing {
namespace {

TEST(InlineCommandTest, CallsItsCallbackWithItsArguments) {
    struct Case {
        runtime::ValueList args;
        std::vector<std::string> expected;
    };
    for (const auto& c : {Case{{}, {}}, Case{{runtime::Value("one")}, {"one"}},
                          Case{{runtime::Value("a"), runtime::Value(2)}, {"a", "2"}}}) {
        std::vector<std::string> got;
        int calls = 0;
        InlineCommand cmd(
            "label",
            [&](const runtime::ValueList& a) {
                // Calls are counted apart from the arguments because in the case without arguments
                // got stays empty whether or not the callback ran.
                ++calls;
                for (const auto& v : a) got.push_back(v.toString());
                return runtime::Value();
            },
            c.args);
        cmd.execute();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(cmd.getLabel(), "label");
    }
}

TEST(InlineCommandTest, AFailureOfTheCallbackGoesToTheCaller) {
    // This callback takes no arguments and returns nothing, a second form that InlineCommand
    // accepts. Its exception must pass through execute and not be swallowed.
    InlineCommand cmd("boom", [] { throw std::runtime_error("boom"); });
    EXPECT_THROW(cmd.execute(), std::runtime_error);
}

class StageButtonAdapterTest : public ::testing::Test {
  protected:
    StageButtonAdapterTest() {
        module_ = std::make_shared<runtime::Sprite>();
        button_ = std::make_shared<runtime::Sprite>();
        button_->graphics().beginFill(0x336699);
        button_->graphics().drawRect(0, 0, 100, 40);
        button_->graphics().endFill();
        // With its 100 by 40 rectangle the button covers x 50 to 150 and y 50 to 90 on the stage,
        // so the taps at (100, 70) land in its middle. Moving or resizing it means changing those
        // taps as well.
        button_->setX(50);
        button_->setY(50);
        module_->addChild(button_);
        harness_.stage().addChild(module_);
    }
    std::shared_ptr<ICommand> counting(int& runs) {
        // The counter is held by reference, so it has to live until the last tap that can run the
        // command.
        return std::make_shared<InlineCommand>("count", [&runs] { ++runs; });
    }
    runtime::testing::StageHarness harness_;
    std::shared_ptr<runtime::Sprite> module_;
    std::shared_ptr<runtime::Sprite> button_;
};

TEST_F(StageButtonAdapterTest, AClickRunsTheCommandOnceAndGoesNoFurther) {
    int runs = 0;
    int heardAbove = 0;
    StageButtonAdapter adapter(button_, counting(runs));
    ASSERT_EQ(adapter.button(), button_);
    // The module and the stage are both ancestors of the button, so a bubbling click would reach
    // these listeners. A count of 0 shows that the adapter stops the click at the button.
    module_->addEventListener(runtime::MouseEvent::CLICK, [&](runtime::Event&) { ++heardAbove; });
    harness_.stage().addEventListener(runtime::MouseEvent::CLICK,
                                      [&](runtime::Event&) { ++heardAbove; });
    harness_.tap(100, 70);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(heardAbove, 0);
}

TEST_F(StageButtonAdapterTest, BindingTheSameButtonTwiceKeepsTheFirstCommand) {
    int first = 0;
    int second = 0;
    StageButtonAdapter a(button_, counting(first));
    // The second adapter is made while the first still holds the button. It takes neither button
    // nor command, and its empty accessors are how a caller can tell that the binding was refused.
    StageButtonAdapter b(button_, counting(second));
    EXPECT_FALSE(b.button());
    EXPECT_FALSE(b.command());
    harness_.tap(100, 70);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

}  // namespace
}  // namespace hostbase::testing
