// The picker's start-game command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ui/StartGameCommand.h"

namespace host::testing {
namespace {

// Both calls are written to the same list, so their order can be compared as well as their
// arguments.
struct Starter : GameStarter {
    std::vector<std::string> calls;
    void loadGame(const std::string& url) override { calls.push_back("load " + url); }
    void hidePicker() override { calls.push_back("hide"); }
};

TEST(StartGameCommandTest, LoadsFirstAndHidesThePickerSecond) {
    Starter starter;
    StartGameCommand cmd("games/velmora.so", starter);
    EXPECT_EQ(cmd.getLabel(), "StartGameCommand: games/velmora.so");
    cmd.execute();
    // The command keeps a reference to the starter, and execute() must ask it to load before it
    // hides the picker.
    EXPECT_EQ(starter.calls, (std::vector<std::string>{"load games/velmora.so", "hide"}));
}

}  // namespace
}  // namespace host::testing
