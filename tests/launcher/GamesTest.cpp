// Games under the launcher: each loads into a class space under the launcher's, shares its
// one bridge instance (one handshake, the pack's game id on everything), and is unloaded when
// it quits, with nothing of it left running; then another game can start. Two tiles tapped
// while a game loads start one game.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "LauncherFixture.h"
#include "bridge/QVGameAPI.h"
#include "runtime/core/Log.h"
#include "runtime/time/Tween.h"

namespace launchertest {
namespace {

struct Game {
    const char* tile;
    const char* module;
    const char* next;  // the game picked after this one quits
};

void PrintTo(const Game& g, std::ostream* out) {
    *out << g.tile;
}

class EachGame : public LauncherTest, public ::testing::WithParamInterface<Game> {};

TEST_P(EachGame, RunsOnTheLaunchersBridgeAndUnloadsWhenItQuits) {
    runtime::LogCapture logs;
    openCategoryScreen();
    const Game& game = GetParam();

    tapTile(game.tile);
    harness->advance(40);
    ASSERT_TRUE(find("MainApp/Main/Menu")) << game.tile << " did not start";
    EXPECT_TRUE(logs.contains(std::string("loaded games/") + game.module));
    EXPECT_EQ(pack->host().gameStates, std::vector<std::string>{"main_menu"});
    EXPECT_EQ(commandsNamed("qvGameReady"), 1u);  // the launcher's, once
    for (const auto& c : pack->host().commands) EXPECT_EQ(c.gameId, kPackId) << c.command;
    EXPECT_FALSE(find("MainApp/MenuScene")->visible());  // nothing of it shows around dialogs

    // The host's notices reach the launcher and the game alike.
    pack->pauseGame();
    pack->resumeGame();
    const auto& lines = pack->host().logLines;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "pause"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "resume"), 1);

    // Quit: the root leaves, the module is unloaded, nothing of it runs any more.
    harness->tap(runtime::testing::StageHarness::centreOf(*find("MainApp/Main/Menu/4")));
    harness->advance(40);
    EXPECT_FALSE(find("MainApp/Main"));
    EXPECT_TRUE(logs.contains(std::string("unloaded games/") + game.module));
    const auto commands = pack->host().commands.size();
    harness->advance(5000);
    EXPECT_EQ(pack->host().commands.size(), commands);
    EXPECT_EQ(runtime::Tween::activeCount(), 0u);
    EXPECT_TRUE(find("MainApp/MenuScene")->visible());
    for (const char* m : {"play1", "play2", "play3"}) EXPECT_TRUE(tile(m)->visible()) << m;

    // Back on the category screen: another game starts.
    tapTile(game.next);
    harness->advance(40);
    EXPECT_TRUE(find("MainApp/Main/Menu"));
    EXPECT_EQ(pack->host().gameStates.size(), 2u);
    EXPECT_EQ(commandsNamed("qvGameReady"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Launcher, EachGame,
                         ::testing::Values(Game{"ossenby", "ossenby.so", "velmora"},
                                           Game{"tarrowind", "tarrowind.so", "ossenby"},
                                           Game{"velmora", "velmora.so", "tarrowind"}),
                         [](const auto& info) { return std::string(info.param.tile); });

TEST_F(LauncherTest, SecondTileTappedWhileAGameLoadsStartsNothing) {
    runtime::LogCapture logs;
    openCategoryScreen();
    tapTile("ossenby");
    tapTile("velmora");  // the first game is still loading
    EXPECT_TRUE(tile("play3")->visible());
    EXPECT_TRUE(tile("velmora")->colorTransform().isIdentity());
    harness->advance(40);

    const auto app = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(find("MainApp"));
    ASSERT_TRUE(app);
    int games = 0;
    for (const auto& child : app->children()) games += child->name() == "Main";
    EXPECT_EQ(games, 1);
    EXPECT_TRUE(logs.contains("loaded games/ossenby.so"));
    EXPECT_FALSE(logs.contains("loaded games/velmora.so"));
    EXPECT_EQ(pack->host().gameStates.size(), 1u);
}

TEST_F(LauncherTest, ShuttingTheLauncherDownUnloadsItsRunningGame) {
    runtime::LogCapture logs;
    openCategoryScreen();
    tapTile("tarrowind");
    harness->advance(40);
    ASSERT_TRUE(find("MainApp/Main"));
    pack->shutdown();
    harness->advance(40);
    EXPECT_FALSE(find("MainApp"));
    EXPECT_TRUE(logs.contains("unloaded games/tarrowind.so"));
    EXPECT_TRUE(logs.contains("unloaded launcher.so"));
    const auto commands = pack->host().commands.size();
    harness->advance(3000);
    EXPECT_EQ(pack->host().commands.size(), commands);
}

}  // namespace
}  // namespace launchertest
