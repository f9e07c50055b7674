// Game states fan out in their fixed order; on the desktop the test messages stand in for
// adverts, achievements and leaderboards.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HostingFixture.h"
#include "Recorders.h"
#include "hostbase/settings/GameConfig.h"
#include "runtime/module/ClassInfo.h"

namespace host::testing {

using hostbase::GameConfig;
namespace {

// Sends game states and service calls to a started host and reads the order of arrival from
// calls_. Adverts and game services write to the same list, so the order between the two can be
// checked as well.
class GameStatesTest : public HostingFixture {
  protected:
    void startRecording(const Settings& settings) {
        startWith(settings);
        finishStartup();
        QVGameWrapper::interstitialAdManager = std::make_shared<RecordingAds>(calls_);
        hostServices().gameServicesAPI = std::make_shared<RecordingServices>(calls_);
    }
    Calls calls_;
};

// Each state must reach the adverts before the game services. Some states do more first: main_menu
// shows an advert, game_end reports the end of the game to the adverts. An unknown state such as
// "anything" is still passed on to both.
TEST_F(GameStatesTest, FanOutOrder) {
    struct Case {
        const char* state;
        Calls expected;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {"main_menu",
         {"showAd main_menu_auto_ad", "ads main_menu", "services main_menu"},
         {"Game state is:main_menu", "show advertisement:main_menu_auto_ad",
          "Checking Quicklaunch Manager", "Passing the game state to GameServices of:Recorder",
          "End of receive game state."}},
        {"game_end", {"gameEnd", "ads game_end", "services game_end"}, {}},
        {"level_end",
         {"ads level_end", "services level_end"},
         {"Game state is:level_end", "achievement granted:level_end",
          "Checking Quicklaunch Manager", "End of receive game state."}},
        {"anything", {"ads anything", "services anything"}, {}},
    };
    // The main menu's advert depends on the showAdOnMainMenu variable, and dbg is on because the
    // rows compare console lines.
    startRecording(
        {{"dbg", "true"}, {"ctx", "amazon"}, {"spl", "false"}, {"var", "showAdOnMainMenu,true"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        calls_.clear();
        hostServices().reportGameState(c.state);
        // Off the desktop the achievement goes to the game services.
        Calls expected = c.expected;
        // Put at the front since the grant comes before the fan-out: the full list is "grant
        // level_end", "ads level_end", "services level_end".
        if (std::string(c.state) == "level_end")
            expected.insert(expected.begin(), "grant level_end");
        EXPECT_EQ(calls_, expected);
        // The call list is compared whole, but the console lines only for their order. Rows
        // without lines skip that check.
        if (!c.lines.empty()) {
            EXPECT_TRUE(inOrder(consoleLines(), c.lines));
        }
    }
}

// With no ctx setting the host is on the desktop, where each of these calls leaves its text in the
// testingMessage variable and goes no further. The achievement's id is cleaned of white space
// before it enters the text, so " first\tfind\n" reads "firstfind", and the score 1250.5 keeps its
// fraction.
TEST_F(GameStatesTest, DesktopTestMessagesReachNoService) {
    struct Case {
        std::function<void(GameHostServices&)> call;
        const char* message;
    };
    startRecording({{"spl", "false"}});
    const std::vector<Case> cases{
        {[](GameHostServices& w) { w.showAdvertisement("level_done"); },
         "Full screen ad called with location:\nlevel_done\n\nThe actual ad system used will "
         "change over time. We monitor and adjust to run the best performing networks."},
        {[](GameHostServices& w) { w.grantAchievement(" first\tfind\n"); },
         "Achievement granted with id:\nfirstfind\n\nThe actual achievement system used will vary "
         "by environment."},
        {[](GameHostServices& w) { w.displayScoreboard("weekly"); },
         "Display Leaderboard with id:\nweekly\n\nThe actual leaderboard system used will vary by "
         "environment."},
        {[](GameHostServices& w) { w.submitScore("weekly", 1250.5, ""); },
         "Submitting score of:1250.5\n with leaderboard id:weekly\n\n If you want to display a "
         "leaderboard you must call displayScoreboard"},
    };
    for (const auto& c : cases) {
        calls_.clear();
        c.call(hostServices());
        // The variable is read as an optional, so one that was never set fails the comparison
        // instead of passing as empty text.
        EXPECT_EQ(GameConfig::getVariable("testingMessage"), std::optional<std::string>(c.message));
        EXPECT_TRUE(calls_.empty());
    }
}

// Uses the same apiCall route a module uses, and checks that a state sent that way fans out just
// as one reported on the host directly.
TEST_F(GameStatesTest, DirectCallsFromTheBridgeReachTheHost) {
    startRecording({{"spl", "false"}, {"var", "greeting,Hi"}});
    ASSERT_TRUE(gameHost().apiProxy);
    // A reference into the proxy, so it is good only while the module stays loaded.
    const auto& api = gameHost().apiProxy->apiClass;
    const auto call = [&](const char* name, runtime::ValueList args) {
        return api->callStatic("apiCall", {runtime::Value(name), runtime::Value(std::move(args))});
    };
    EXPECT_EQ(call("getConfigVariable", {runtime::Value("greeting")}).toString(), "Hi");
    EXPECT_TRUE(call("getConfigVariable", {runtime::Value("absent")}).isNullish());
    EXPECT_EQ(call("getGameServicesName", {}).toString(), "Recorder");
    EXPECT_TRUE(call("insightsInit", {}).isNullish());
    call("reportGameState", {runtime::Value("playing")});
    EXPECT_EQ(calls_, (Calls{"ads playing", "services playing"}));
}

}  // namespace
}  // namespace host::testing
