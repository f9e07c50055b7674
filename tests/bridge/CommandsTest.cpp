// Every bridge command reaches the host with its exact text, game id and arguments.
#include "BridgeTestSupport.h"
#include "bridge/BridgeError.h"
#include "bridge/QVGameAPIStatics.h"
#include "runtime/core/Log.h"

namespace bridgetest {
namespace {

using bridge::QVGameAPI;
using runtime::Value;
namespace statics = bridge::statics;

// Sends module requests through the bridge and compares what the test host records with the
// expected command name, game id and arguments. The table built here is shared: one test runs it
// after the full handshake, and two run it before the handshake is complete, where every row must
// fail and nothing may go out. The handshake has two halves, gameReady from the module and
// onGameLoaded from the host, and ready() performs both and then empties the records. The other
// tests cover logging, quitting, stat types, answers within a call and errors raised by the host.
std::vector<RequestCase> commandCases() {
    // Static rows ignore the instance they are handed and go through bridge::statics, so they
    // still need one to have been created. Names are matched as spelled: openAppPurchagePage and
    // the static openAppPurchasePage both send "openAppPurchasePage". A submitStat with two
    // arguments still sends four, so ("score", 12) arrives as "score", 12, true, "max".
    return {
        {"log", [](QVGameAPI& a) { a.log("pause"); }, "qvLog", {"pause"}},
        {"static log", [](QVGameAPI&) { statics::log("resume"); }, "qvLog", {"resume"}},
        {"setFrameRate", [](QVGameAPI& a) { a.setFrameRate(30); }, "qvSetFrameRate", {30}},
        {"static setFrameRate",
         [](QVGameAPI&) { statics::setFrameRate(24); },
         "qvSetFrameRate",
         {24}},
        {"changeProfile", [](QVGameAPI& a) { a.changeProfile(); }, "qvChangeProfile", {}},
        {"static changeProfile",
         [](QVGameAPI&) { statics::changeProfile(); },
         "qvChangeProfile",
         {}},
        {"showLeaderboard",
         [](QVGameAPI& a) { a.showLeaderboard("best"); },
         "qvShowLeaderBoard",
         {"best"}},
        {"openAppPurchagePage",
         [](QVGameAPI& a) { a.openAppPurchagePage("com.x"); },
         "openAppPurchasePage",
         {"com.x"}},
        {"static openAppPurchasePage",
         [](QVGameAPI&) { statics::openAppPurchasePage("com.y"); },
         "openAppPurchasePage",
         {"com.y"}},
        {"showAd", [](QVGameAPI& a) { a.showAd(10, 20.5); }, "qvShowAd", {10, 20.5}},
        {"static showAd", [](QVGameAPI&) { statics::showAd(1, 2); }, "qvShowAd", {1, 2}},
        {"removeAd", [](QVGameAPI& a) { a.removeAd(); }, "qvRemoveAd", {}},
        {"static removeAd", [](QVGameAPI&) { statics::removeAd(); }, "qvRemoveAd", {}},
        {"showNextAd", [](QVGameAPI& a) { a.showNextAd(); }, "qvShowNextAd", {}},
        {"static showNextAd", [](QVGameAPI&) { statics::showNextAd(); }, "qvShowNextAd", {}},
        {"customCommand",
         [](QVGameAPI& a) { a.customCommand("show3rdpartyad"); },
         "customCommand",
         {"show3rdpartyad"}},
        {"static customCommand",
         [](QVGameAPI&) { statics::customCommand("incrementRateBox"); },
         "customCommand",
         {"incrementRateBox"}},
        {"showMoreGames", [](QVGameAPI& a) { a.showMoreGames(); }, "qvRequestShowMoreGames", {}},
        {"static showMoreGames",
         [](QVGameAPI&) { statics::showMoreGames(); },
         "qvRequestShowMoreGames",
         {}},
        {"setStageQuality",
         [](QVGameAPI& a) { a.setStageQuality("high"); },
         "qvSetStageQuality",
         {"high"}},
        {"static setStageQuality",
         [](QVGameAPI&) { statics::setStageQuality("low"); },
         "qvSetStageQuality",
         {"low"}},
        {"requestPause", [](QVGameAPI& a) { a.requestPause(); }, "qvRequestPauseGame", {}},
        {"static requestPause",
         [](QVGameAPI&) { statics::requestPause(); },
         "qvRequestPauseGame",
         {}},
        {"requestResume", [](QVGameAPI& a) { a.requestResume(); }, "qvRequestResumeGame", {}},
        {"static requestResume",
         [](QVGameAPI&) { statics::requestResume(); },
         "qvRequestResumeGame",
         {}},
        {"submitStat defaults",
         [](QVGameAPI& a) { a.submitStat("score", 12); },
         "qvReceiveStat",
         {"score", 12, true, "max"}},
        {"submitStat all",
         [](QVGameAPI& a) { a.submitStat("time", -3, false, "min"); },
         "qvReceiveStat",
         {"time", -3, false, "min"}},
        {"submitStat replace",
         [](QVGameAPI& a) { a.submitStat("n", 1, true, "replace"); },
         "qvReceiveStat",
         {"n", 1, true, "replace"}},
    };
}

class Commands : public BridgeTest {};

TEST_F(Commands, EachReachesTheHostWithItsTextAndArguments) {
    // A game id other than the fixture's default, so a command that carried the default would be
    // noticed.
    auto api = ready("com.quillvane.corvale");
    for (const auto& c : commandCases()) {
        // Emptied for each row, so that entry 0 below belongs to the row just sent.
        host.commands.clear();
        c.send(*api);
        // An ASSERT, because the lines below index the list and must not run when it is empty.
        ASSERT_EQ(host.commands.size(), 1u) << c.label;
        EXPECT_EQ(host.commands[0].command, c.name) << c.label;
        EXPECT_EQ(host.commands[0].gameId, "com.quillvane.corvale") << c.label;
        // Both lists are wrapped in a Value to compare them by content, nested values included.
        EXPECT_TRUE(Value(host.commands[0].args).deepEquals(Value(c.args))) << c.label;
    }
}

TEST_F(Commands, NothingGoesOutBeforeTheHostIsReady) {
    auto api = createListening();
    api->gameReady();  // the module's half alone
    for (const auto& c : commandCases()) {
        // errorOf returns "" when nothing is thrown, so a command that quietly went through fails
        // here too.
        EXPECT_EQ(errorOf([&] { c.send(*api); }), bridge::kNotReady) << c.label;
    }
    EXPECT_TRUE(host.commands.empty());
}

TEST_F(Commands, NothingGoesOutBeforeEitherHalf) {
    auto api = createListening();
    // The static rows expect kNotReady as well, not kNotInitialized, because createListening has
    // already made an instance. Only the handshake is absent.
    for (const auto& c : commandCases()) {
        EXPECT_EQ(errorOf([&] { c.send(*api); }), bridge::kNotReady) << c.label;
    }
    EXPECT_TRUE(host.commands.empty());
}

TEST_F(Commands, EachDispatchLeavesATraceAndTheHostLogs) {
    auto api = ready();
    // Opened after the handshake, so the capture covers just the two calls below.
    runtime::LogCapture capture;
    api->log("hello");
    api->showLeaderboard("best");
    EXPECT_TRUE(capture.contains("**dispatch internal:qvLog"));
    EXPECT_TRUE(capture.contains("**dispatch internal:qvShowLeaderBoard"));
    EXPECT_TRUE(host.logged("API log:hello"));
    // The console gets its own wording, and exactly one line: the leaderboard command adds nothing
    // to it.
    EXPECT_EQ(host.console, std::vector<std::string>{"Log From API:hello"});
    EXPECT_TRUE(host.logged("Show leaderboard command received for stat: best"));
}

TEST_F(Commands, QuitShutsTheModuleDown) {
    auto api = ready();
    api->requestQuit();
    EXPECT_EQ(host.commandNames(), std::vector<std::string>{"qvRequestQuitGame"});
    EXPECT_EQ(events.types, std::vector<std::string>{bridge::QVGameEvent::GAME_QUITTING});
    EXPECT_TRUE(host.logged("Game Quit."));
    // The test still holds api at this point, so the class must have let go of its instance by
    // itself rather than through the last reference going away.
    EXPECT_FALSE(cls->hasInstance());
}

TEST_F(Commands, StaticFormsNeedAnInstance) {
    // The host's half is done on purpose, so the lack of an instance is what the errors report.
    host.onGameLoaded(info);
    EXPECT_EQ(errorOf([] { statics::requestQuit(); }), bridge::kNotInitialized);
    EXPECT_EQ(errorOf([] { statics::log("x"); }), bridge::kNotInitialized);
    EXPECT_TRUE(host.commands.empty());
}

TEST_F(Commands, AStatTypeMustMatchExactly) {
    auto api = ready();
    // One value for each near miss: wrong case, unknown word, empty text and a leading space.
    for (const char* type : {"MAX", "sum", "", " max"}) {
        EXPECT_EQ(errorOf([&] { api->submitStat("score", 1, true, type); }),
                  bridge::kInvalidStatType)
            << type;
    }
    // The type is checked before anything is dispatched, so a refused stat leaves no trace at the
    // host.
    EXPECT_TRUE(host.commands.empty());
    // The checks above compare against the constant itself and would not notice a change in its
    // wording. This one pins the text, including the two spaces after the first sentence.
    EXPECT_EQ(std::string(bridge::kInvalidStatType),
              "Invalid stat type.  Valid types are QVGameAPI.STAT_TYPE_MIN, "
              "QVGameAPI.STAT_TYPE_MAX, QVGameAPI.STAT_TYPE_REPLACE");
}

// The loop is not run between a request and its check, so the event must have been raised before
// the request returned.
TEST_F(Commands, TheHostAnswersInsideTheCall) {
    auto api = ready();
    api->requestPause();
    EXPECT_EQ(events.types, std::vector<std::string>{bridge::QVGameEvent::GAME_PAUSING});
    api->requestResume();
    EXPECT_EQ(events.types.back(), bridge::QVGameEvent::GAME_RESUMED);
}

TEST_F(Commands, AnErrorOfTheHostReachesTheCaller) {
    auto api = ready();
    // Set after ready(), so the throwing hook meets only the command under test. Since the host
    // runs inside the call, its exception passes through the bridge to the caller with its text
    // unchanged.
    host.commandHook = [](const HostCommand&) { throw std::runtime_error("host broke"); };
    EXPECT_EQ(errorOf([&] { api->showMoreGames(); }), "host broke");
}

}  // namespace
}  // namespace bridgetest
