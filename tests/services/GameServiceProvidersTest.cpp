/*
 * Tests the Google Play, GameCircle, Lootsie and SessionM services against desktop backends that
 * record the calls they receive. A shared fixture installs its own host, advert manager and debug
 * line sink for one test; derived fixtures register a backend under the extension id that a
 * service looks up. A test then drives the service directly or through the manager and compares
 * recorded calls, debug lines and host messages. Some answers arrive only when the harness is
 * advanced, so settings come before create() and queued events are run before results are checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostbase/GameHost.h"
#include "hostbase/NativeExtension.h"
#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/app/Trace.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/extensions/ExtensionRegistry.h"
#include "services/AmazonGameCircleService.h"
#include "services/GameServicesManager.h"
#include "services/GooglePlayGameService.h"
#include "services/LootsieService.h"
#include "services/SessionMService.h"
#include "services/desktop/DesktopGameServices.h"
#include "testing/StageHarness.h"

namespace services {
namespace {

using Lines = std::vector<std::string>;
using hostbase::ALSettings;

class RecordingHost : public hostapi::IGameHost {
  public:
    void notifyGame(const std::string& m) override { messages.push_back(m); }
    void onOpenAppPurchasePage(const std::string&) override {}
    Lines messages;
};

// Keeps advert requests as text, with the forced flag as a suffix, so a forced request at
// main_menu becomes "main_menu forced".
class RecordingInterstitials : public hostapi::IInterstitialAdManager {
  public:
    void showAd(const std::string& location, bool forced) override {
        requests.push_back(location + (forced ? " forced" : ""));
    }
    void receiveGameState(const std::string&) override {}
    void gameEnd() override {}
    void includeAdProvider(std::shared_ptr<hostapi::IAdProvider>) override {}
    void showBackupAd() override {}
    Lines requests;
};

class GameServiceProvidersTest : public ::testing::Test {
  protected:
    // The members are already built when this body runs, so host_, ads_ and debug_ can be handed
    // out. Members of a derived fixture are built after it, which is why the reset here does not
    // wipe the backend that such a fixture registers.
    GameServiceProvidersTest() {
        reset();
        previousSink_ =
            hostbase::setDebugLineSink([this](std::string_view l) { debug_.emplace_back(l); });
        previousHost_ = hostbase::setGameHost(host_);
        hostbase::QVGameWrapperStatics::interstitialAdManager = ads_;
    }
    // The sink captures this, so it has to be replaced while debug_ still exists. A derived
    // fixture's members are gone by now, but the registered factory keeps their backend alive
    // until reset() clears the registry.
    ~GameServiceProvidersTest() override {
        hostbase::setDebugLineSink(previousSink_);
        hostbase::setGameHost(previousHost_);
        hostbase::QVGameWrapperStatics::interstitialAdManager = nullptr;
        reset();
    }
    // Static, so a test can also call it midway; it must then register its backend and write its
    // settings again.
    static void reset() {
        runtime::ExtensionRegistry::clear();
        hostbase::NativeExtension::closeAll();
        ALSettings::clear();
    }
    // The factory holds its own reference and returns this one object each time it is asked. Calls
    // made by the service therefore show up on the pointer the test holds, and the service sees
    // flags the test sets.
    template <class StandIn>
    std::shared_ptr<StandIn> standIn(const char* id) {
        auto s = std::make_shared<StandIn>();
        runtime::ExtensionRegistry::add(
            id, [s](std::string_view) -> std::shared_ptr<runtime::ExtensionBackend> { return s; });
        return s;
    }
    // Matches a complete line and ignores order; tests that care about order compare debug_
    // itself.
    bool debugHas(const std::string& line) const {
        return std::find(debug_.begin(), debug_.end(), line) != debug_.end();
    }
    // Runs what is already queued without moving the clock, so no timer period passes.
    void events() { harness_.advance(0); }

    runtime::testing::StageHarness harness_;
    // The services register with this instance in create(), so calls made on it reach them without
    // an addProvider() call in the test.
    GameServicesManager manager_;
    std::shared_ptr<RecordingHost> host_ = std::make_shared<RecordingHost>();
    std::shared_ptr<RecordingInterstitials> ads_ = std::make_shared<RecordingInterstitials>();
    Lines debug_;
    hostbase::DebugLineSink previousSink_;
    std::shared_ptr<hostapi::IGameHost> previousHost_;
};

// --- Google Play Games ---

class GoogleTest : public GameServiceProvidersTest {
  protected:
    // Semicolons separate the pairs and a comma separates a game id from its Google id: board1
    // maps to gb1 and level_end to ga1.
    GoogleTest() { ALSettings::setSetting("goo", "board1,gb1;level_end,ga1"); }
    // Runs the start-up and then forgets its calls and lines, so a test sees only what it causes
    // itself. Set google_->signInSucceeds before calling this.
    std::shared_ptr<GooglePlayGameService> start() {
        auto p = GooglePlayGameService::create();
        events();
        google_->clearCalls();
        debug_.clear();
        return p;
    }
    std::shared_ptr<desktop::DesktopGooglePlayGames> google_ =
        standIn<desktop::DesktopGooglePlayGames>(GooglePlayGameService::kExtensionId);
};

TEST_F(GoogleTest, StartUpCreatesTheServiceAndSignsIn) {
    auto p = GooglePlayGameService::create();
    events();
    EXPECT_EQ(google_->calls(), (Lines{"isSupported", "create", "signIn"}));
    EXPECT_EQ(debug_, (Lines{"Creating GooglePlay Game Service", "Initializing Google Game Service",
                             "Done", "player signed in – ready to use google games services!"}));
    EXPECT_EQ(manager_.providers().size(), 1u);
    EXPECT_EQ(p->getName(), "GooglePlayGameServices");
    google_->clearCalls();
    p->receiveGameState("main_menu");  // initialised once per run
    EXPECT_TRUE(google_->calls().empty());
}

TEST_F(GoogleTest, SignedInCallsReachTheServiceWithTheGoogleIds) {
    auto p = start();
    struct Case {
        std::function<void()> call;
        Lines calls;
        std::string line;
    };
    // Leaderboard and score calls ask isSupported and isSignedIn first, while achievement calls go
    // straight to the service. Ids are swapped, so board1 arrives as gb1, and the extra text "x"
    // of a score is not passed on. The last four entries must leave the backend untouched, and
    // both questions answer false.
    const Case cases[] = {
        {[&] { manager_.displayScoreboard("board1"); },
         {"isSupported", "isSignedIn", "showLeaderboard gb1"},
         "Showing leaderboardId of:board1 which maps to:gb1 on google."},
        {[&] { manager_.submitScore("board1", 12.5, "x"); },
         {"isSupported", "isSignedIn", "submitScore gb1 12.5"},
         "Score of:12.5 leaderboardId of:board1 which maps to:gb1 on google."},
        {[&] { manager_.displayAchievements(); }, {"showAchievements"}, ""},
        {[&] { manager_.grantAchievement("level_end"); },
         {"unlockAchievement ga1"},
         "AchievementId of:level_end which maps to:ga1 on google."},
        {[&] { manager_.hideScoreboard(); }, {}, ""},
        {[&] { manager_.openOverlay(); }, {}, ""},
        {[&] { EXPECT_FALSE(manager_.hasAchievement("level_end")); }, {}, ""},
        {[&] { EXPECT_FALSE(manager_.disableAds()); }, {}, ""},
    };
    for (const auto& c : cases) {
        google_->clearCalls();
        debug_.clear();
        c.call();
        EXPECT_EQ(google_->calls(), c.calls);
        if (!c.line.empty()) {
            EXPECT_TRUE(debugHas(c.line)) << c.line;
        }
    }
}

TEST_F(GoogleTest, ScoreResultsReachTheGame) {
    struct Case {
        bool accepted;
        std::string line, message;
    };
    for (const auto& c :
         {Case{true, "GooglePlayGameServices::onScoreSuccess", "qvScoreSubmitSuccess"},
          Case{false, "GooglePlayGameServices::onScoreFailed", "qvScoreSubmitFailed"}}) {
        google_->scoreAccepted = c.accepted;
        host_->messages.clear();
        auto p = GooglePlayGameService::create();
        events();
        p->submitScore("board1", 3);
        EXPECT_TRUE(host_->messages.empty());  // the answer comes later
        // Delivers the backend's answer to the score; the exact comparison below also shows that
        // the host is told just once.
        events();
        EXPECT_TRUE(debugHas("GooglePlayGameServices:  Score submitted"));
        EXPECT_TRUE(debugHas(c.line));
        EXPECT_EQ(host_->messages, Lines{c.message});
    }
}

TEST_F(GoogleTest, BeforeTheSignInHasFinishedLeaderboardsAndScoresStartAnother) {
    // Without a value the flag means neither success nor failure, so the sign-in stays open even
    // after start() has run the events.
    google_->signInSucceeds.reset();
    auto p = start();
    p->displayScoreboard("board1");
    p->submitScore("board1", 5);
    EXPECT_EQ(google_->calls(), (Lines{"isSupported", "isSignedIn", "signIn", "isSupported",
                                       "isSignedIn", "signIn"}));
    EXPECT_TRUE(debugHas("Submit Score, but GooglePlay service not signed in"));
}

TEST_F(GoogleTest, AFailedSignInRefusesUntilOneSucceeds) {
    google_->signInSucceeds = false;
    auto p = start();
    EXPECT_FALSE(p->isSupported());
    p->grantAchievement("level_end");
    p->displayAchievements();
    EXPECT_EQ(debug_, (Lines{"Grant Achievement, but GooglePlay service is not supported",
                             "DisplayAchievements, but GooglePlay service is not supported"}));
    google_->clearCalls();
    p->displayScoreboard("board1");
    // Unlike the achievement calls above, a leaderboard request is not refused after a failed
    // sign-in: it asks the backend again and retries. Such a retry is what makes the service
    // usable further down.
    EXPECT_EQ(google_->calls(), (Lines{"isSupported", "isSignedIn", "signIn"}));
    events();

    // A later sign-in that succeeds makes the service usable again.
    google_->signInSucceeds = true;
    p->submitScore("board1", 5);
    events();
    EXPECT_TRUE(p->isSupported());
    google_->clearCalls();
    p->displayScoreboard("board1");
    p->grantAchievement("level_end");
    EXPECT_EQ(google_->calls(),
              (Lines{"isSupported", "isSignedIn", "showLeaderboard gb1", "unlockAchievement ga1"}));
}

TEST_F(GoogleTest, WithoutTheServiceOnTheDeviceEverythingIsRefused) {
    // The first round has a backend that reports no support, the second has none registered; the
    // debug lines must be the same in both.
    for (const bool registered : {true, false}) {
        reset();
        ALSettings::setSetting("goo", "board1,gb1");
        if (registered) {
            google_ = standIn<desktop::DesktopGooglePlayGames>(GooglePlayGameService::kExtensionId);
            google_->supported = false;
        }
        debug_.clear();
        auto p = GooglePlayGameService::create();
        p->displayScoreboard("board1");
        p->submitScore("board1", 1);
        p->displayAchievements();
        p->grantAchievement("board1");
        // The leaderboard and score lines are written before support is checked, so they appear
        // even though the request is refused.
        EXPECT_EQ(debug_, (Lines{"Creating GooglePlay Game Service",
                                 "GooglePlay Service Not Supported", "Showing Leaderboard:board1",
                                 "DisplayScoreboard, but GooglePlay service is not supported",
                                 "Score of:1 leaderboardId of:board1 which maps to:gb1 on google.",
                                 "Submit Score, but GooglePlay service is not supported",
                                 "DisplayAchievements, but GooglePlay service is not supported",
                                 "Grant Achievement, but GooglePlay service is not supported"}));
        if (registered) {
            // One question comes from create() and one each from the leaderboard and the score;
            // the achievement calls refuse without asking again.
            EXPECT_EQ(google_->calls(), (Lines{"isSupported", "isSupported", "isSupported"}));
        }
    }
}

TEST_F(GoogleTest, AnIdWithoutAGoogleIdIsSkipped) {
    auto p = start();
    p->grantAchievement("unmapped");
    p->submitScore("unmapped", 4);
    p->displayScoreboard("unmapped");
    // Three requests lead to a single pair of questions: a grant does not ask, and one of the
    // other two stops at the missing id before asking. No action call reaches the backend.
    EXPECT_EQ(google_->calls(), (Lines{"isSupported", "isSignedIn"}));
    EXPECT_TRUE(debugHas("Grant Achievement skipped: no Google id for:unmapped"));
    EXPECT_TRUE(debugHas("Submit Score skipped: no Google id for:unmapped"));
    EXPECT_TRUE(debugHas("DisplayScoreboard skipped: no Google id for:unmapped"));
}

// --- Amazon GameCircle ---

class GameCircleTest : public GameServiceProvidersTest {
  protected:
    std::shared_ptr<desktop::DesktopGameCircle> circle_ =
        standIn<desktop::DesktopGameCircle>(AmazonGameCircleService::kExtensionId);
};

TEST_F(GameCircleTest, TheFeaturesAreTheWordsOfTheSetting) {
    struct Case {
        std::string setting, features;
    };
    // Words are matched whole and without regard to case, so "ACHIEVEMENTS" counts and the
    // singular "achievement" does not. Semicolons, colons and spaces separate them, the unknown
    // word "all" is passed over, and the result has a fixed order: "whispersync;LeaderBoards"
    // gives "Leaderboards,Whispersync".
    const Case cases[] = {
        {"achievements", "Achievements"},
        {"ACHIEVEMENTS", "Achievements"},
        {"whispersync;LeaderBoards", "Leaderboards,Whispersync"},
        {"all: whispersync leaderboards achievements", "Achievements,Leaderboards,Whispersync"},
        {"", ""},
        {"achievement leaderboard", ""},
    };
    for (const auto& c : cases) {
        ALSettings::setSetting("agc", c.setting);
        circle_->clearCalls();
        debug_.clear();
        auto p = AmazonGameCircleService::create();
        EXPECT_EQ(circle_->calls(), Lines{"create " + c.features}) << c.setting;
        // The events have not been run, so the readiness line is still missing and the creation
        // line stands alone.
        EXPECT_EQ(debug_, Lines{"Creating game circle with features:" + c.features});
    }
}

TEST_F(GameCircleTest, CallsGoToTheServiceReadyOrNot) {
    for (const bool ready : {true, false}) {
        circle_->ready = ready;
        ALSettings::setSetting("agc", "achievements,leaderboards");
        debug_.clear();
        runtime::TraceCapture trace;
        auto p = AmazonGameCircleService::create();
        events();
        EXPECT_EQ(debug_[1], ready ? "Gamecircle is ready to be used." : "Gamecircle NOT READY");
        circle_->clearCalls();
        p->displayScoreboard("b1");
        p->submitScore("b1", 99.7, "x");
        p->grantAchievement("level_end");
        p->displayAchievements();
        p->hideScoreboard();
        p->openOverlay();
        p->receiveGameState("main_menu");
        EXPECT_FALSE(p->hasAchievement("level_end"));
        EXPECT_FALSE(p->disableAds());
        // The board id is not passed on: b1 turns up only in the debug and trace lines. The score
        // is cut, not rounded, so 99.7 becomes 99. Hiding the board, the overlay, the game state
        // and both questions make no call.
        EXPECT_EQ(circle_->calls(), (Lines{"showLeaderboards", "submitScore b1 99",
                                           "submitAchievement level_end 100", "showAchievements"}));
        EXPECT_TRUE(debugHas("Showing Leaderboard:b1"));
        EXPECT_EQ(trace.lines(), Lines{"[AmazonGameCircleService] displayScoreboard b1"});
        EXPECT_EQ(p->getName(), "amazongamecircle");
    }
}

// --- Lootsie ---

class LootsieTest : public GameServiceProvidersTest {
  protected:
    std::shared_ptr<desktop::DesktopLootsie> lootsie_ =
        standIn<desktop::DesktopLootsie>(LootsieExtension::extensionID);
};

TEST_F(LootsieTest, TheAwardTimerRunsOnItsPeriodUntilToggledOff) {
    struct Case {
        std::optional<std::string> timer;
        double period;
    };
    // Leading digits are enough, so "45000ms" gives 45000. Zero, plain text and a missing entry
    // all fall back to 120000.
    const Case cases[] = {{"45000", 45000},
                          {"45000ms", 45000},
                          {"0", 120000},
                          {"soon", 120000},
                          {std::nullopt, 120000}};
    for (const auto& c : cases) {
        ALSettings::setSetting("lts", "id,k" + (c.timer ? ";timer," + *c.timer : ""));
        lootsie_->awards.clear();
        auto p = LootsieService::create();
        // For a period of 45000 the clock has moved 44999 here, then 45000 for the first award and
        // 90000 for the second.
        harness_.advance(c.period - 1);
        EXPECT_TRUE(lootsie_->awards.empty());
        harness_.advance(1);
        harness_.advance(c.period);
        EXPECT_EQ(lootsie_->awards, (Lines{"timer", "timer"})) << c.timer.value_or("none");
        p->toggleTimer(false);
        harness_.advance(c.period * 3);
        EXPECT_EQ(lootsie_->awards.size(), 2u);
        p->toggleTimer(true);  // a full period from the restart
        harness_.advance(c.period - 1);
        EXPECT_EQ(lootsie_->awards.size(), 2u);
        harness_.advance(1);
        EXPECT_EQ(lootsie_->awards.size(), 3u);
        // The manager keeps the services it is given and the rounds share one backend, so a timer
        // left running would add awards to the next round's list.
        p->toggleTimer(false);
    }
    EXPECT_TRUE(debugHas("Lootsie:: onTimer - award achievement"));
    EXPECT_TRUE(debugHas("Timer override: 45000ms"));
}

TEST_F(LootsieTest, ALevelEndAwardsTheHostsGrantThenLevelComplete) {
    ALSettings::setSetting("lts", "id,secretkey123;location,topLeft");
    runtime::LogCapture log;
    auto p = LootsieService::create();
    EXPECT_EQ(p->displayLocation(), "topLeft");
    lootsie_->clearCalls();
    manager_.grantAchievement("level_end");
    manager_.receiveGameState("level_end");
    manager_.displayAchievements();
    manager_.submitScore("b", 1);
    manager_.displayScoreboard("b");
    // The grant and the level_end state are two separate awards, the second under the name
    // levelComplete. The score and the leaderboard request leave no call at all.
    EXPECT_EQ(lootsie_->calls(),
              (Lines{"showAchievementFunctionKey level_end ",
                     "showAchievementFunctionKey levelComplete ", "showWebViewFunctionKey"}));
    // The key reaches the extension, but no line shows it.
    for (const auto& l : debug_) EXPECT_EQ(l.find("secretkey123"), std::string::npos) << l;
    EXPECT_FALSE(log.contains("secretkey123"));
}

TEST_F(LootsieTest, TheBadgeIsUpExactlyAtTheMainMenu) {
    ALSettings::setSetting("lts", "id,k");
    auto p = LootsieService::create();
    auto* badge = p->badge();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->shown());
    manager_.receiveGameState("main_menu");
    EXPECT_TRUE(badge->shown());
    EXPECT_EQ(badge->count(), "1");
    EXPECT_EQ(badge->sprite()->parent(), runtime::Stage::current().get());
    lootsie_->clearCalls();
    runtime::MouseEvent click(runtime::MouseEvent::CLICK);
    // The listeners run inside dispatchEvent, so the count and the call can be checked without
    // events().
    badge->sprite()->dispatchEvent(click);
    EXPECT_EQ(badge->count(), "0");
    EXPECT_EQ(lootsie_->calls(), Lines{"showWebViewFunctionKey"});
    for (const char* state : {"level_select", "more_games"}) {
        // Brings the badge up again first; otherwise the second state would find it already hidden
        // and prove nothing.
        manager_.receiveGameState("main_menu");
        manager_.receiveGameState(state);
        EXPECT_FALSE(badge->shown()) << state;
    }
}

// --- SessionM ---

class SessionMTest : public GameServiceProvidersTest {
  protected:
    SessionMTest() { ALSettings::setSetting("sem", "app-id-1234567"); }
    std::shared_ptr<desktop::DesktopSessionM> session_ =
        standIn<desktop::DesktopSessionM>(SessionMService::kExtensionId);
    // Plays the backend reporting what the player did with a reward, and lets the service handle
    // it before returning.
    void userAction(const std::string& type) {
        session_->raise("userAction", type);
        events();
    }
};

TEST_F(SessionMTest, UnsupportedItTakesNoPartAndACreationFailureThrows) {
    session_->supported = false;
    auto p = SessionMService::create();
    EXPECT_TRUE(manager_.providers().empty());
    EXPECT_EQ(debug_, (Lines{"SessionM: Checking for support.",
                             "SessionM:  is not supported on this platform!"}));
    session_->supported = true;
    session_->createFails = true;
    hostbase::NativeExtension::closeAll();
    EXPECT_ANY_THROW(SessionMService::create());
    // A service joins the manager only after its creation has worked, so the failed one leaves no
    // entry behind.
    EXPECT_TRUE(manager_.providers().empty());
}

TEST_F(SessionMTest, StartUpStartsTheSessionWithoutShowingTheAppId) {
    runtime::LogCapture log;
    auto p = SessionMService::create();
    EXPECT_EQ(manager_.providers().size(), 1u);
    // The app id is recorded masked: ten asterisks for its first ten characters, then the last
    // four. The version is asked for after the session has started.
    EXPECT_EQ(session_->calls(),
              (Lines{"isSupported", "create", "startSession **********4567", "getVersion"}));
    EXPECT_TRUE(debugHas("SessionM: Supported, using version: desktop-1.0"));
    EXPECT_FALSE(log.contains("app-id-1234567"));
}

TEST_F(SessionMTest, TheVetoHoldsWhileTheBadgeShowsUntilThreeDismissals) {
    auto p = SessionMService::create();
    session_->badgeShows = true;
    // The veto needs both a showing badge and fewer than three dismissals since the count last
    // restarted.
    EXPECT_TRUE(manager_.disableAds());
    userAction("ACHIEVEMENT_DISMISSED");
    userAction("ACHIEVEMENT_DISMISSED");
    EXPECT_TRUE(manager_.disableAds());
    userAction("ACHIEVEMENT_DISMISSED");
    EXPECT_EQ(p->rewardsClosed(), 3);
    EXPECT_TRUE(debugHas("SessionM: Skipped rewards:3"));
    EXPECT_FALSE(manager_.disableAds());
    runtime::MouseEvent click(runtime::MouseEvent::CLICK);
    p->badge()->sprite()->dispatchEvent(click);  // a tap starts the count again
    EXPECT_EQ(p->rewardsClosed(), 0);
    EXPECT_EQ(session_->calls().back(), "presentActivity PORTAL");
    EXPECT_TRUE(manager_.disableAds());
    for (int i = 0; i < 3; ++i) userAction("ACHIEVEMENT_DISMISSED");
    userAction("ACHIEVEMENT_ENGAGED");  // so does a claim
    EXPECT_EQ(p->rewardsClosed(), 0);
    EXPECT_TRUE(manager_.disableAds());
    // The count is 0 at this point, so the missing badge alone lifts the veto.
    session_->badgeShows = false;
    EXPECT_FALSE(manager_.disableAds());
}

TEST_F(SessionMTest, EachMainMenuPresentsThePendingRewardOrAsksForAForcedAdvert) {
    auto p = SessionMService::create();
    session_->unclaimed = 2;
    // Unclaimed rewards alone do not hold back the forced advert; only a pending one does, as the
    // second half of the test shows.
    manager_.receiveGameState("main_menu");
    manager_.receiveGameState("more_games");
    EXPECT_FALSE(p->badge()->shown());
    manager_.receiveGameState("main_menu");
    EXPECT_TRUE(p->badge()->shown());
    EXPECT_EQ(p->badge()->count(), "2");
    EXPECT_EQ(ads_->requests, (Lines{"main_menu forced", "main_menu forced"}));

    session_->pending = desktop::DesktopSessionM::Achievement{"Star", "level_end", "Well done"};
    session_->clearCalls();
    manager_.receiveGameState("main_menu");
    // Still two: the pending reward was presented in place of a third advert.
    EXPECT_EQ(ads_->requests.size(), 2u);
    EXPECT_EQ(session_->calls().back(), "presentActivity ACHIEVEMENT");
    EXPECT_TRUE(debugHas("SessionM: Found 2 unclaimed achievements."));
}

TEST_F(SessionMTest, AGrantLogsItsActionAndPresentsARewardWhileThePlayerClaims) {
    auto p = SessionMService::create();
    session_->pending = desktop::DesktopSessionM::Achievement{"Star", "level_end", "Well done"};
    session_->clearCalls();
    manager_.grantAchievement("levelCompleted");
    EXPECT_TRUE(session_->calls().empty());
    manager_.grantAchievement("level_end");
    EXPECT_EQ(session_->calls(), (Lines{"logAction level_end", "getUnclaimedAchievement",
                                        "presentActivity ACHIEVEMENT"}));
    EXPECT_TRUE(
        debugHas("SessionM: Found unclaimed achievement. Action:level_end isCustom:false "
                 "message:Well done"));
    // After three dismissals the player no longer counts as claiming: a grant still logs its
    // action and looks for a reward, but does not present it.
    for (int i = 0; i < 3; ++i) userAction("ACHIEVEMENT_DISMISSED");
    session_->clearCalls();
    manager_.grantAchievement("level_end");
    EXPECT_EQ(session_->calls(), (Lines{"logAction level_end", "getUnclaimedAchievement"}));
    // A main menu with a pending reward still opens it.
    manager_.receiveGameState("main_menu");
    EXPECT_EQ(session_->calls().back(), "presentActivity ACHIEVEMENT");
}

}  // namespace
}  // namespace services
