/*
 * Drives the service wrappers through their public calls, first with no native extension present
 * and then with a fake one that answers or fails. The statistics tests swap the transport for a
 * lambda that collects each request's fields, so no server is needed, while the harness clock
 * decides how much time has passed. The game-services tests hand calls to a manager and watch
 * which providers receive them. Extensions, statistics state and the debug line sink outlive a
 * single test, so they are put back at its end.
 */
#include <gtest/gtest.h>

#include "hostbase/NativeExtension.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/extensions/ExtensionRegistry.h"
#include "services/GameServicesManager.h"
#include "services/GooglePlayGameService.h"
#include "services/JUTO.h"
#include "services/LootsieService.h"
#include "services/QVGameDataAPI.h"
#include "services/ReferralExtension.h"
#include "services/SessionMService.h"
#include "services/WrapperTools.h"
#include "testing/FakeExtension.h"
#include "testing/StageHarness.h"

namespace services {
namespace {

// The fixture works by cleaning up after a test, not by preparing before it. The harness is a
// member and so is still alive while the destructor body runs.
class ServicesTest : public ::testing::Test {
  protected:
    // Without these resets the next test would find fake extensions still installed, or an API
    // already initialized, and the tests that expect "unknown" or a logic_error would depend on
    // the order of the run.
    ~ServicesTest() override {
        runtime::ExtensionRegistry::clear();
        hostbase::NativeExtension::closeAll();
        QVGameDataAPI::resetForTests();
    }
    runtime::testing::StageHarness harness_;
};

TEST_F(ServicesTest, IdentityWithoutWithAndFailingExtensions) {
    EXPECT_EQ(JUTO::getJUTO(), "unknown");
    EXPECT_EQ(JUTO::getPackageName(), "unknown");
    EXPECT_EQ(ReferralExtension::getDeviceID(), "x0000000-00000000");
    EXPECT_FALSE(WrapperTools::getInstalledPackageIDs());

    // Each fake must carry the id its wrapper looks up. The wrappers were already called without
    // an extension above, so these checks also show that the missing extension is not remembered.
    auto juto = runtime::FakeExtension::install("com.vyk.juto");
    juto->reply("getJUTO", "dev-42");
    juto->fail("getPackageName", "broken");
    auto referral = runtime::FakeExtension::install("com.vyk.extensions.referral");
    referral->fail("getDeviceID", "broken");
    auto tools = runtime::FakeExtension::install("com.brisklet.wrappertools");
    // The row "short" with label B has 7 characters and is dropped. The last row has no tab but is
    // long enough, so its id is kept, and the final newline adds no empty entry.
    tools->reply("getInstalledPackages", "com.a.b.c\tA\nshort\tB\ncom.d.e.fg\n");
    EXPECT_EQ(JUTO::getJUTO(), "dev-42");
    // A call that fails gives an empty name, while a missing extension gives "unknown". The
    // referral id keeps the two cases apart in the same way, with x1 and x0 at its start.
    EXPECT_EQ(JUTO::getPackageName(), "");
    EXPECT_EQ(ReferralExtension::getDeviceID(), "x100000-00000000");
    EXPECT_EQ(WrapperTools::getInstalledPackageIDs(),
              (std::vector<std::string>{"com.a.b.c", "com.d.e.fg"}));
    tools->fail("getInstalledPackages", "broken");
    EXPECT_THROW(WrapperTools::getInstalledPackageIDs(), std::exception);
}

TEST_F(ServicesTest, StatisticsFailBeforeInit) {
    try {
        QVGameDataAPI::logStat(1);
        FAIL() << "logStat before init";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "GameData API not initialized");
    }
    EXPECT_THROW(QVGameDataAPI::subscribe("a@x.example"), std::logic_error);
}

TEST_F(ServicesTest, StatisticsRecordsAndComboGames) {
    std::vector<std::vector<std::pair<std::string, std::string>>> sent;
    // The lambda stands in for the network and ignores its other two arguments, so no reply ever
    // comes back here.
    QVGameDataAPI::setTransport(
        [&](const QVGameDataAPI::Request& r, auto, auto) { sent.push_back(r.fields); });
    // The last argument, true, turns on combo-game mode. Without it the load and unload calls
    // below would send nothing.
    QVGameDataAPI::init("com.app", "ref-1", "desktop", true);
    QVGameDataAPI::logStat(36, "dev");
    QVGameDataAPI::logStat(1);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (std::vector<std::pair<std::string, std::string>>{{"game", "com.app"},
                                                                         {"device", "ref-1"},
                                                                         {"context", "desktop"},
                                                                         {"stat", "36"},
                                                                         {"data", "dev"}}));
    EXPECT_EQ(sent[1].size(), 4u);  // no data field when empty

    QVGameDataAPI::comboGameLoaded("velmora");
    EXPECT_EQ(QVGameDataAPI::gameId(), "velmora");
    // 61500 ms are 61.5 s, and the unload reports whole seconds, cut rather than rounded:
    // "velmora,61".
    harness_.advance(61500);
    QVGameDataAPI::unloadComboGame();
    EXPECT_EQ(QVGameDataAPI::gameId(), "com.app");
    // Fields are read by position: 0 to 2 are game, device and context, 3 is the stat and 4 the
    // data.
    EXPECT_EQ(sent.back()[3].second, "32");
    EXPECT_EQ(sent.back()[4].second, "velmora,61");
}

// With no transport set the failure still arrives through the callback, but only once the loop
// advances. A caller can therefore finish its own setup after logStat returns before the error
// callback runs.
TEST_F(ServicesTest, NoServerReachesTheErrorCallbackLater) {
    QVGameDataAPI::init("com.app", "ref", "desktop");
    std::string error;
    QVGameDataAPI::logStat(1, "", nullptr, [&](const std::string& e) { error = e; });
    EXPECT_EQ(error, "");
    harness_.advance(1);
    EXPECT_EQ(error, "no game-data server");
}

// Notes the calls it receives as short strings and answers hasAchievement with a value fixed at
// construction. Queries leave no entry in the list, so the tests can compare it exactly.
class RecordingProvider : public hostapi::IGameServicesAPI {
  public:
    explicit RecordingProvider(bool has) : has_(has) {}
    std::string getName() override { return "rec"; }
    void displayScoreboard(const std::string&) override { calls.push_back("board"); }
    void hideScoreboard() override {}
    void submitScore(const std::string&, double, const std::string&) override {}
    void displayAchievements() override {}
    void grantAchievement(const std::string& id) override { calls.push_back("grant:" + id); }
    bool hasAchievement(const std::string&) override { return has_; }
    void receiveGameState(const std::string& s) override { calls.push_back(s); }
    std::vector<std::string> calls;

  private:
    bool has_;
};

TEST_F(ServicesTest, GameServicesFanOut) {
    GameServicesManager manager;
    EXPECT_FALSE(manager.hasAchievement("x"));
    auto a = std::make_shared<RecordingProvider>(false);
    auto b = std::make_shared<RecordingProvider>(true);
    // Providers are added through a static call, yet the manager built earlier sees them.
    GameServicesManager::addProvider(a);
    GameServicesManager::addProvider(b);
    manager.grantAchievement("level_end");
    manager.receiveGameState("playing");
    EXPECT_EQ(a->calls, (std::vector<std::string>{"grant:level_end", "playing"}));
    EXPECT_EQ(b->calls, a->calls);
    // One provider that says yes is enough: a answers false and b true, so the manager answers
    // true.
    EXPECT_TRUE(manager.hasAchievement("x"));
    EXPECT_EQ(manager.getName(), "Game Service Manager");
}

TEST_F(ServicesTest, ProvidersWithoutTheirServices) {
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the previous one is kept and must be set again
    // before that vector goes away.
    const auto previous =
        hostbase::setDebugLineSink([&](std::string_view l) { lines.emplace_back(l); });
    GameServicesManager manager;
    auto google = GooglePlayGameService::create();
    auto session = SessionMService::create();
    ASSERT_EQ(manager.providers().size(), 1u);  // SessionM registers nothing unsupported
    manager.displayScoreboard("b1");
    manager.grantAchievement("level_end");
    EXPECT_FALSE(manager.hasAchievement("level_end"));
    // The comparison is exact, so creating the Google provider and asking for an achievement write
    // no line of their own.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "SessionM:  is not supported on this platform!",
                         "DisplayScoreboard, but GooglePlay service is not supported",
                         "Grant Achievement, but GooglePlay service is not supported"}));
    auto lootsie = LootsieService::create();
    EXPECT_EQ(lootsie->getName(), "lootsie");
    lootsie->toggleTimer(true);
    EXPECT_TRUE(lootsie->timerRunning());
    lootsie->toggleTimer(false);
    EXPECT_FALSE(lootsie->timerRunning());
    hostbase::setDebugLineSink(previous);
}

}  // namespace
}  // namespace services
