// Real module loads: the host loads a launcher-like module, which loads a game-like module
// into a class space under its own; both share one bridge class, instance and handshake.
#include <gtest/gtest.h>

#include "bridge/BridgeError.h"
#include "host/TestGameHost.h"
#include "runtime/core/Log.h"
#include "runtime/time/Loop.h"

namespace bridgetest {
namespace {

using runtime::Value;
using runtime::ValueList;
using Strings = std::vector<std::string>;

// Turns a list value into strings. Anything that is not a list gives an empty result, which
// AGameThatQuitsShutsThePackDown relies on when it reads a static of a revoked class.
Strings texts(const Value& list) {
    Strings out;
    if (const auto* l = list.asList()) {
        for (const auto& v : *l) out.push_back(v.toString());
    }
    return out;
}

// The host loads the launcher, and the launcher loads the game. The tests hold no handle to the
// game: each call to it goes through the launcher's "game" static. Loading and unloading finish on
// the loop, so a turn() has to follow either one before its effect is checked.
class Modules : public ::testing::Test {
  protected:
    void SetUp() override {
        // With the manual clock the loop moves only when a test advances it, so loads and unloads
        // finish at known points.
        runtime::Loop::current().useManualClock();
        runtime::Loop::current().reset();
    }
    void TearDown() override {
        // The shutdown comes first and the turn lets its deferred part run. Only then is the loop
        // reset, so that no pending work is thrown away or carried into the next test.
        host.shutdownGame();
        turn();
        runtime::Loop::current().reset();
    }
    // Advancing by zero runs the work that is already due without moving the time on.
    static void turn() { runtime::Loop::current().advance(0); }

    void loadLauncher() {
        host.loadGame("qvBridgeTestLauncher.so");
        turn();
        ASSERT_TRUE(host.hosting()) << (host.loadErrors.empty() ? "" : host.loadErrors[0]);
        launcher =
            host.loader()->contentLoaderInfo()->classSpace()->findClass("test.bridge.Launcher");
        ASSERT_TRUE(launcher);
    }
    void loadGame() {
        launcher->callStatic("loadGame", {"qvBridgeTestGame.so"});
        turn();
        // A game that loaded answers with its instance number, so any other kind of value means
        // the load failed.
        ASSERT_TRUE(game("instance").isNumber()) << "the game module did not load";
    }
    Value game(const std::string& method, ValueList args = {}) {
        return launcher->callStatic("game", {method, Value(std::move(args))});
    }
    // The arguments end up nested twice. request("log", {"hello"}) becomes game("request", {"log",
    // ["hello"]}), and the launcher receives "request" with the list ["log", ["hello"]].
    Value request(const std::string& name, ValueList args = {}) {
        return game("request", {name, Value(std::move(args))});
    }
    Strings gameEvents() { return texts(game("events")); }

    TestGameHost host;
    // Declared after the host, so it is released before the host is destroyed.
    std::shared_ptr<runtime::ClassInfo> launcher;
};

// The game finds the bridge class already registered in the space above its own, so it uses the
// launcher's instance and adds no handshake. The instance numbers prove the sharing: they are
// equal and not zero.
TEST_F(Modules, TheLauncherAndTheHostShakeHandsOnce) {
    loadLauncher();
    ASSERT_EQ(host.commandNames(), Strings{"qvGameReady"});
    EXPECT_EQ(host.commands[0].gameId, "com.quillvane.corvale");
    EXPECT_EQ(texts(launcher->getStatic("events")), Strings{"qvwContainerReady"});
    EXPECT_EQ(host.apiClass()->getStatic("platform").toString(), "desktop");
    EXPECT_EQ(runtime::Loop::current().frameRate(), 30);

    loadGame();
    EXPECT_EQ(host.commandNames(), Strings{"qvGameReady"});  // the game adds no handshake
    EXPECT_NE(launcher->getStatic("instance").toNumber(), 0);
    EXPECT_EQ(game("instance").toNumber(), launcher->getStatic("instance").toNumber());

    // The host's half again: no second CONTAINER_READY, no second "qvGameReady".
    host.apiClass()->callStatic("__containerReady", {host.commandCallback()});
    EXPECT_EQ(host.commandNames(), Strings{"qvGameReady"});
    EXPECT_EQ(texts(launcher->getStatic("events")), Strings{"qvwContainerReady"});
}

// One request made inside the game module and what the host must receive for it. The sent list can
// be longer than args, because the bridge fills in what the game left out.
struct GameRequest {
    const char* name;
    ValueList args;
    const char* arrives;  // the command or host operation
    ValueList sent;
};

// Sends the whole API across the real module boundary, from the game through the shared instance
// to the host. Defaults show up on arrival: submitStat with "score" and 9 is received as "score",
// 9, true, "max".
TEST_F(Modules, EveryRequestOfTheGameArrivesAtTheHost) {
    // Expected in place of the callbacks a request leaves out, which reach the host as explicit
    // nulls.
    const Value none = Value::null();
    const std::vector<GameRequest> commands = {
        {"log", {"hello"}, "qvLog", {"hello"}},
        {"setFrameRate", {30}, "qvSetFrameRate", {30}},
        {"changeProfile", {}, "qvChangeProfile", {}},
        {"showLeaderboard", {"best"}, "qvShowLeaderBoard", {"best"}},
        {"openAppPurchasePage", {"com.b"}, "openAppPurchasePage", {"com.b"}},
        {"showAd", {5, 6}, "qvShowAd", {5, 6}},
        {"removeAd", {}, "qvRemoveAd", {}},
        {"showNextAd", {}, "qvShowNextAd", {}},
        {"customCommand", {"show3rdpartyad"}, "customCommand", {"show3rdpartyad"}},
        {"showMoreGames", {}, "qvRequestShowMoreGames", {}},
        {"setStageQuality", {"best"}, "qvSetStageQuality", {"best"}},
        {"requestPause", {}, "qvRequestPauseGame", {}},
        {"requestResume", {}, "qvRequestResumeGame", {}},
        {"submitStat", {"score", 9}, "qvReceiveStat", {"score", 9, true, "max"}},
    };
    const std::vector<GameRequest> directCalls = {
        {"isPackageInstalled", {"com.p"}, "isPackageInstalled", {"com.p"}},
        {"usingGameServices", {}, "usingGameServices", {}},
        {"getGameServicesName", {}, "getGameServicesName", {}},
        {"displayScoreboard", {"b"}, "displayScoreboard", {"b"}},
        {"hideScoreboard", {}, "hideScoreboard", {}},
        {"submitScore", {"b", 10, "x"}, "submitScore", {"b", 10, "x"}},
        {"grantAchievement", {"a"}, "grantAchievement", {"a"}},
        {"showAchievements", {}, "showAchievements", {}},
        {"hasAchievement", {"a"}, "hasAchievement", {"a"}},
        {"initChartBoost", {"i", "s"}, "initChartBoost", {"i", "s"}},
        {"chartBoostShowInterstitial", {"loc"}, "chartBoostShowInterstitial", {"loc"}},
        {"chartBoostShowMoreApps", {}, "chartBoostShowMoreApps", {}},
        {"show3rdPartyAd", {}, "showAdvertisement", {"", ""}},
        {"getFilePath", {"f.xml"}, "getFilePath", {"f.xml"}},
        {"getConfigVariable", {"v"}, "getConfigVariable", {"v"}},
        {"initCoinlark", {3}, "initCoinlark", {3}},
        {"showRewardScreen", {}, "showRewardScreen", {}},
        {"showShopScreen", {}, "showShopScreen", {}},
        {"showMoreCoinlarkGames", {}, "showMoreCoinlarkGames", {}},
        {"reportGameState", {"main_menu"}, "reportGameState", {"main_menu"}},
        {"coinsInit", {"app", 4}, "coinsInit", {"app", 4}},
        {"coinsLoggedIn", {}, "coinsGetLoggedIn", {}},
        {"coinsUsername", {}, "coinsGetUsername", {}},
        {"coinsGrant", {"c", 1, "r", "t"}, "coinsGrant", {"c", 1, "r", "t", none, none}},
        {"coinsSpend", {"c", 2, "r", "t"}, "coinsSpend", {"c", 2, "r", "t", none, none}},
        {"gamedataSubscribe",
         {"a@b.c", "Ann"},
         "gamedataSubscribeEmail",
         {"a@b.c", "Ann", none, none}},
        {"gamedataLogStat", {31, "d"}, "gamedataLogStat", {31, "d", none, none}},
    };
    loadLauncher();
    loadGame();
    for (const auto& r : commands) {
        host.commands.clear();
        request(r.name, r.args);
        // Only the first command is checked, and more may follow. The host answers requestPause
        // before the call returns, and a pause message leads to a "qvLog" of its own.
        ASSERT_FALSE(host.commands.empty()) << r.name;
        EXPECT_EQ(host.commands[0].command, r.arrives) << r.name;
        // The id is the one the launcher's instance was created with, although the game made the
        // request.
        EXPECT_EQ(host.commands[0].gameId, "com.quillvane.corvale") << r.name;
        EXPECT_TRUE(Value(host.commands[0].args).deepEquals(Value(r.sent))) << r.name;
    }
    for (const auto& r : directCalls) {
        host.directCalls.clear();
        request(r.name, r.args);
        // Stricter than the command loop: a direct call gets no answer that could cause another,
        // so exactly one is expected.
        ASSERT_EQ(host.directCalls.size(), 1u) << r.name;
        EXPECT_EQ(host.directCalls[0].name, r.arrives) << r.name;
        EXPECT_TRUE(Value(host.directCalls[0].args).deepEquals(Value(r.sent))) << r.name;
    }
    host.directCalls.clear();
    // The test host lacks these operations. The requests must come back without an error and leave
    // no direct call behind, which the last check confirms.
    for (const char* absent : {"showRewardsOverlay", "hideRewardsOverlay", "insightsInit",
                               "insightsLoadAB", "insightsEvent"}) {
        EXPECT_TRUE(request(absent).isUndefined()) << absent;
    }
    EXPECT_EQ(request("insightsIsABLoaded", {"p"}), Value(false));
    // The "d" passed along is not used as a substitute: the result is null when the operation is
    // absent.
    EXPECT_TRUE(request("insightsGetABVariable", {"p", "v", "d"}).isNull());
    EXPECT_TRUE(host.directCalls.empty());
}

// Both modules listen on the one shared instance, so each records both messages. Only one "qvLog"
// is sent for each message, not one per module.
TEST_F(Modules, MessagesReachTheLauncherAndTheGame) {
    loadLauncher();
    loadGame();
    host.commands.clear();
    host.notifyGame("qvwGamePausing");
    host.notifyGame("qvwGameResumed");
    EXPECT_EQ(gameEvents(), (Strings{"qvwGamePausing", "qvwGameResumed"}));
    EXPECT_EQ(texts(launcher->getStatic("events")),
              (Strings{"qvwContainerReady", "qvwGamePausing", "qvwGameResumed"}));
    EXPECT_EQ(host.commandNames(), (Strings{"qvLog", "qvLog"}));
    EXPECT_TRUE(host.logged("API log:pause"));
    EXPECT_TRUE(host.logged("API log:resume"));
    // The game's pause request is answered before it returns, to both modules.
    request("requestPause");
    EXPECT_EQ(gameEvents().back(), "qvwGamePausing");
}

// The game adds two listeners to the launcher's instance. Unloading has to take them out again,
// because the instance lives on while the code behind those listeners is closed.
TEST_F(Modules, UnloadingTheGameRevokesItsListeners) {
    loadLauncher();
    // Counted before the game is loaded, as the baseline for both the + 2 and the return to it
    // after unloading.
    const double alone = launcher->getStatic("listenerCount").toNumber();
    loadGame();
    EXPECT_EQ(launcher->getStatic("listenerCount").toNumber(), alone + 2);
    launcher->callStatic("unloadGame");
    turn();  // the game's code is closed now
    EXPECT_EQ(launcher->getStatic("listenerCount").toNumber(), alone);
    host.notifyGame("qvwGamePausing");  // must not reach the closed code
    EXPECT_EQ(texts(launcher->getStatic("events")).back(), "qvwGamePausing");

    loadGame();  // a game loaded again shares the instance and hears messages again
    host.notifyGame("qvwGameResumed");
    // The reloaded game starts with an empty event list, and the pause sent while it was unloaded
    // is not delivered late.
    EXPECT_EQ(gameEvents(), Strings{"qvwGameResumed"});
    EXPECT_EQ(game("instance").toNumber(), launcher->getStatic("instance").toNumber());
}

// A quit asked for by the game ends the hosting of the launcher too, at once and before the loop
// turns. The test still holds the launcher's class, but its statics no longer give a list, so the
// event count reads 0.
TEST_F(Modules, AGameThatQuitsShutsThePackDown) {
    loadLauncher();
    loadGame();
    request("requestQuit");
    EXPECT_FALSE(host.hosting());
    EXPECT_EQ(texts(launcher->getStatic("events")).size(), 0u);  // its class is revoked
    turn();
    EXPECT_TRUE(host.logged("Game Quit."));
    host.notifyGame("qvwGamePausing");  // nothing hosted: nothing happens
}

// The second load gets a new bridge class with its flags cleared, so the full handshake happens
// again. The host keeps its command list across loads, hence two entries, while the launcher's
// events are those of the new load only.
TEST_F(Modules, ALauncherLoadedAgainStartsAfresh) {
    loadLauncher();
    host.shutdownGame();
    turn();
    loadLauncher();
    // A bridge that kept its flags would neither raise CONTAINER_READY nor send "qvGameReady".
    EXPECT_EQ(host.commandNames(), (Strings{"qvGameReady", "qvGameReady"}));
    EXPECT_EQ(texts(launcher->getStatic("events")), Strings{"qvwContainerReady"});
}

// Creating the instance is the launcher's part. A game loaded on its own still loads and stays
// hosted, but its use of the bridge raises kNotInitialized, which it records, and no command goes
// out.
TEST_F(Modules, AGameWithoutTheLauncherFindsNoInstance) {
    host.loadGame("qvBridgeTestGame.so");
    turn();
    ASSERT_TRUE(host.hosting());
    const auto gameClass =
        host.loader()->contentLoaderInfo()->classSpace()->findClass("test.bridge.Game");
    ASSERT_TRUE(gameClass);
    EXPECT_EQ(texts(gameClass->getStatic("errors")), Strings{bridge::kNotInitialized});
    EXPECT_TRUE(host.commands.empty());
}

}  // namespace
}  // namespace bridgetest
