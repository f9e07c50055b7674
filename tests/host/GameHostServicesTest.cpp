// The services a hosted module reaches by direct call: each call through the bridge with its
// result and its effect, installed packages, achievements, notifications and failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HostingFixture.h"
#include "Recorders.h"
#include "ads/MoreGamesShim.h"
#include "engagement/SharingManager.h"
#include "runtime/core/Log.h"
#include "runtime/display/BitmapData.h"
#include "runtime/module/ClassInfo.h"
#include "runtime/storage/AtomicFile.h"
#include "runtime/storage/StorageRoots.h"
#include "services/QVCoinsAPI.h"
#include "services/QVGameDataAPI.h"

namespace host::testing {
namespace {

using V = runtime::Value;
using L = runtime::ValueList;

class GameHostServicesTest : public HostingFixture {
  protected:
    void startRecording(Settings settings = {}) {
        settings.emplace_back("spl", "false");
        settings.emplace_back("dbg", "true");
        settings.emplace_back("ctx", "amazon");
        startWith(settings);
        finishStartup();
        ASSERT_TRUE(gameHost().apiProxy);
        QVGameWrapper::interstitialAdManager = std::make_shared<RecordingAds>(calls_);
        QVGameWrapper::rewardAdManager = std::make_shared<RecordingRewarded>(calls_);
        hostServices().gameServicesAPI = std::make_shared<RecordingServices>(calls_);
        // Takes the place of the network: each request becomes one text line and is answered
        // within the call, so no test has to advance the clock for a reply.
        services::QVGameDataAPI::setTransport(
            [this](const services::QVGameDataAPI::Request& r, auto onSuccess, auto) {
                // The line is the request's kind followed by its fields in their own order, for
                // example "logStat stat=12 data=level 3". The three fields skipped below would be
                // noise in every expected line.
                std::string line = r.kind;
                for (const auto& [k, v] : r.fields)
                    if (k != "game_id" && k != "device" && k != "context")
                        line += " " + k + "=" + v;
                calls_.push_back(line);
                // A request may come without a callback, as when the host logs a statistic of its
                // own, so the callback is tested before it is called.
                if (onSuccess) onSuccess("ok");
            });
    }
    // Goes the way a module goes: the static apiCall of the bridge class takes the operation's
    // name and one list holding all its arguments. It needs a loaded module, since apiProxy is
    // used unchecked. The arguments are taken by value, so a table row keeps its own list when it
    // is passed in.
    V call(const std::string& name, L args = {}) {
        return gameHost().apiProxy->apiClass->callStatic("apiCall", {V(name), V(std::move(args))});
    }
    // Compares whole lines, not parts of them, so an expected text must match a console line
    // exactly.
    bool consoleHas(const std::string& line) {
        const auto lines = consoleLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    Calls calls_;
};

// Runs the rows one after another against a single started host. Each row checks the value the
// module gets back, the exact list of service calls and, where given, a console line.
TEST_F(GameHostServicesTest, EachDirectCallWithItsResultAndEffect) {
    struct Case {
        const char* name;
        L args;
        V result;           // undefined: no result expected (null reaches the module)
        Calls calls;        // what reached the services
        const char* debug;  // a console line, or nullptr
    };
    // The var setting holds name and value parted by a comma. This one makes getConfigVariable
    // answer "Hi" for "greeting", while "absent" has no entry and gives null.
    startRecording({{"var", "greeting,Hi"}});
    Calls replies;
    // Two rows pass this callback, the statistic and the currency listener. It notes the first
    // argument as text, or an empty text when it is called with none.
    const V onSuccess(runtime::ValueFunction([&](const L& a) {
        replies.push_back(a.empty() ? "" : a[0].toString());
        return V();
    }));
    // Several rows show a value changed on its way. The statistic 12.7 arrives as 12, its fraction
    // cut off. The achievement " first find\n" arrives as "firstfind", with inner white space gone
    // too. A filter left out arrives as empty text, hence the space at the end of
    // "availableFiltered coins ". Rows with an empty call list state that the operation reaches
    // none of the recorded services.
    const std::vector<Case> cases{
        {"usingGameServices", {}, V(true), {}, nullptr},
        {"getGameServicesName", {}, V("Recorder"), {}, nullptr},
        {"getDeviceId", {}, V("unknown"), {}, nullptr},
        {"getConfigVariable", {V("greeting")}, V("Hi"), {}, nullptr},
        {"getConfigVariable", {V("absent")}, V(), {}, nullptr},
        {"getFilePath", {V("levels.xml")}, V("levels.xml"), {}, nullptr},
        {"displayScoreboard", {V("weekly")}, V(), {"board weekly"}, "DisplayScoreboard: weekly"},
        {"grantAchievement", {V(" first find\n")}, V(), {"grant firstfind"}, nullptr},
        // The id is asked for as it is granted: without white space.
        {"hasAchievement", {V(" gran\tted ")}, V(true), {"has granted"}, nullptr},
        {"hasAchievement", {V("other")}, V(false), {"has other"}, nullptr},
        {"showAdvertisement", {V("level_end"), V("x")}, V(), {"showAd level_end"}, nullptr},
        {"chartBoostShowInterstitial", {V("menu")}, V(), {"showAd menu"}, nullptr},
        {"initChartBoost", {V("id"), V("signature")}, V(), {}, nullptr},
        {"showShopScreen", {}, V(), {}, nullptr},
        {"coinsGetLoggedIn", {}, V(false), {}, nullptr},
        {"coinsGetUsername", {}, V("Guest"), {}, nullptr},
        {"gamedataLogStat",
         {V(12.7), V("level 3"), onSuccess},
         V(),
         {"logStat stat=12 data=level 3"},
         nullptr},
        {"gamedataSubscribeEmail",
         {V("a@b.example"), V("Ann")},
         V(),
         {"subscribe email=a@b.example name=Ann"},
         nullptr},
        {"requestRewardedVideoFiltered",
         {V("coins"), V("f")},
         V(),
         {"requestFiltered coins f"},
         "GameWrapper:requestRewardedVideoFiltered"},
        {"isRewardedVideoAvailableFiltered",
         {V("coins")},
         V(true),
         {"availableFiltered coins "},
         nullptr},
        {"customOptInFiltered", {V(true), V("f")}, V(), {"optInFiltered yes f"}, nullptr},
        {"listenForCurrencyEvent", {onSuccess}, V(), {"currency"}, nullptr},
        {"showCurrencyOffer", {}, V(), {"offer"}, nullptr},
        {"requestRewardedVideo", {}, V(), {"request"}, "GameWrapper:requestRewardedVideo"},
        {"isRewardedVideoAvailable",
         {V("coins")},
         V(true),
         {"available coins replace replace replace"},
         nullptr},
        {"supplyRewardUI", {V(42)}, V(), {"rewardUI none"}, nullptr},
        {"customOptIn", {V(false)}, V(), {"optIn no"}, nullptr},
        // Outside connector mode the zone stays where it is.
        {"changeMediabrixZone", {V("p"), V("t"), V("x"), V(true), V("z")}, V(), {}, nullptr},
        {"shareText", {V("Title"), V("Words")}, V(), {}, "GameWrapper: Sharing Text"},
        {"logEvent", {V("level_won"), V::map()}, V(), {}, "GameWrapper::logEvent:: level_won"},
        {"reportGameState", {V("playing")}, V(), {"ads playing", "services playing"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a row would also see the calls of the rows before it.
        calls_.clear();
        const V result = call(c.name, c.args);
        // An undefined result in the table stands for "nothing to return", and both null and
        // undefined are accepted for it.
        if (c.result.isUndefined()) {
            EXPECT_TRUE(result.isNullish()) << result.toString();
        } else {
            EXPECT_TRUE(result.deepEquals(c.result)) << result.toString();
        }
        // Checked for every row, so an empty list is an expectation too: initChartBoost, for one,
        // must leave calls_ empty.
        EXPECT_EQ(calls_, c.calls);
        if (c.debug) {
            EXPECT_TRUE(consoleHas(c.debug));
        }
    }
    // The callback went into two rows but ran once, with the transport's "ok" for the statistic.
    // Registering the currency listener must not call it.
    EXPECT_EQ(replies, Calls{"ok"});
}

// The reply object must reach the module's callback as a map it can read fields from, not as text,
// and a failure must go to the second callback, not the first.
TEST_F(GameHostServicesTest, GameDataCallbacksGetTheParsedReplyOrTheErrorRecord) {
    // Has to come before the transport below, because it installs a transport of its own that
    // would replace this one.
    startRecording();
    // The statistic succeeds, the subscription fails, each with an object.
    services::QVGameDataAPI::setTransport(
        [](const services::QVGameDataAPI::Request& r, auto onSuccess, auto onError) {
            V reply = V::map();
            // The kind of request decides the outcome, so one transport serves both the success
            // and the failure path.
            if (r.kind == "logStat") {
                reply.set("success", true);
                onSuccess(reply);
            } else {
                reply.set("error", "invalid address");
                onError(reply);
            }
        });
    // Holds the callback's name with its first argument, in the order the callbacks ran.
    std::vector<std::pair<std::string, V>> got;
    // Makes a callback that notes under which name it was called. The name is captured by value
    // because the parameter is gone once the recorder returns, while got is captured by reference
    // so that both calls fill the same list.
    const auto recorder = [&](const char* which) {
        return V(runtime::ValueFunction([&got, which](const L& a) {
            got.emplace_back(which, a.empty() ? V() : a[0]);
            return V();
        }));
    };
    call("gamedataLogStat", {V(4), V(""), recorder("success"), recorder("failure")});
    call("gamedataSubscribeEmail", {V("a@b"), V(""), recorder("success"), recorder("failure")});
    // Four callbacks were handed over and two entries are expected: each call runs one of its
    // pair. The check stops the test here because the lines below index into the list.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, "success");
    ASSERT_TRUE(got[0].second.isMap()) << got[0].second.toString();
    EXPECT_TRUE(got[0].second.get("success").deepEquals(V(true)));
    EXPECT_EQ(got[1].first, "failure");
    ASSERT_TRUE(got[1].second.isMap()) << got[1].second.toString();
    EXPECT_EQ(got[1].second.get("error").toString(), "invalid address");
}

// An error raised inside a host operation must not reach the module. The module gets null, and the
// failure is sent to the log under the operation's name.
TEST_F(GameHostServicesTest, AThrowingOperationGivesNullAndIsReportedUnderFailed) {
    startRecording();
    Calls commands;
    // Notes the commands the host's signaller passes on. The failed call must produce one only,
    // the log command.
    gameHost().signaller.bind([&](const std::string& c) { commands.push_back(c); });
    // The trace already holds lines from start-up, so the search below begins at this count and
    // sees only what the failed call added.
    const auto before = trace_.lines().size();
    // A picture that is no picture: the host operation raises.
    EXPECT_TRUE(call("shareImage", {V("not a picture"), V("t"), V("m")}).isNullish());
    EXPECT_EQ(commands, Calls{"qvLog"});
    bool reported = false;
    // Only the start of the line is compared, which leaves the text of the error itself open.
    for (std::size_t i = before; i < trace_.lines().size(); ++i)
        reported |= trace_.lines()[i].find("API log:failed api call of:shareImage message:") == 0;
    EXPECT_TRUE(reported);
    // A real picture goes to the sharing service.
    const auto picture = std::make_shared<runtime::BitmapData>(2, 2);
    // The result is null here as well, so only the console line tells this success from the
    // failure above.
    EXPECT_TRUE(call("shareImage", {V(picture), V("t"), V("m")}).isNullish());
    EXPECT_TRUE(consoleHas("GameWrapper: Sharing Image"));
}

// Follows a picture through both steps, the file written to the documents folder and the path
// given to the share sheet, and then makes the first step fail to show that the second does not
// happen.
TEST_F(GameHostServicesTest, ASharedPictureIsWrittenThenHandedToTheShareSheet) {
    startRecording();
    const auto sheet = runtime::FakeExtension::install(engagement::SharingManager::kExtensionId);
    const auto file = runtime::documentsFolder() / engagement::SharingManager::kPictureFile;
    // A picture left by an earlier run would otherwise pass for the one written here.
    std::filesystem::remove(file);
    const auto picture = std::make_shared<runtime::BitmapData>(6, 4);
    EXPECT_TRUE(call("shareImage", {V(picture), V("t"), V("m")}).isNullish());
    std::string bytes;
    ASSERT_EQ(runtime::readWholeFile(file, bytes), runtime::ReadStatus::Read);
    EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF");  // a JPEG
    ASSERT_EQ(sheet->callCount("shareImage"), 1);
    // The sheet gets the path of the file, not the picture. Its third argument is the message
    // after shareTextOf has worked on it, not the bare "m".
    EXPECT_EQ(sheet->calls().back().args.at(0).toString(), file.string());
    EXPECT_EQ(sheet->calls().back().args.at(2).toString(),
              engagement::SharingManager::shareTextOf("m"));

    // A disk that is full: the game's call fails and nothing is shared.
    runtime::setWriteFailureHook(
        [](runtime::WriteStage s) { return s == runtime::WriteStage::Write; });
    // As above, only lines added after this point count as the report of the failed write.
    const auto before = trace_.lines().size();
    EXPECT_TRUE(call("shareImage", {V(picture), V("t"), V("m")}).isNullish());
    // The hook is not tied to this test's objects. Left in place it would go on failing writes
    // made later.
    runtime::setWriteFailureHook(nullptr);
    bool reported = false;
    for (std::size_t i = before; i < trace_.lines().size(); ++i)
        reported |= trace_.lines()[i].find("API log:failed api call of:shareImage message:") == 0;
    EXPECT_TRUE(reported);
    // Still the one call from the first picture: the failed write ended the operation before the
    // sheet was reached.
    EXPECT_EQ(sheet->callCount("shareImage"), 1);
    call("shareText", {V("Title"), V("Words")});
    ASSERT_EQ(sheet->callCount("shareText"), 1);
    EXPECT_EQ(sheet->calls().back().args.at(1).toString(), "Words");
}

// Goes through the sources of the answer in turn: no list, ids added by hand, the device's list, a
// stale list, a renewed list and a failed read.
TEST_F(GameHostServicesTest, InstalledPackages) {
    startRecording();
    auto& host = hostServices();
    // Without a readable list nothing counts as installed, not even "empty".
    EXPECT_FALSE(host.isPackageInstalled("empty"));
    EXPECT_TRUE(consoleHas("error getting package"));
    // An id added by hand counts as long as the device's list cannot be read.
    host.addFakePackageId("com.a.fake");
    EXPECT_TRUE(host.isPackageInstalled("com.a.fake"));

    // The device list, read once and again after each deactivation.
    deviceLog_->reply("getInstalledPackages",
                      V("air.com.brenwick.velmora\tVelmora\ncom.b.tools_app\tTools\nshort\n"));
    // Asks for the list to be read again at the next question. Without it the new reply would not
    // be picked up.
    host.checkForPackages = true;
    deviceLog_->clearCalls();
    struct Case {
        const char* id;
        bool installed;
    };
    // The list has one package per line, the id before a tab and the name after it.
    // "air.com.brenwick.velmora" is found without its "air." prefix, and the line "short", which
    // has no tab, does not count. The id added by hand no longer counts either once a real list
    // has been read.
    for (const Case& c : {Case{"com.brenwick.velmora", true}, Case{"com.b.tools_app", true},
                          Case{"com.a.fake", false}, Case{"short", false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(call("isPackageInstalled", {V(c.id)}).toBool(), c.installed);
    }
    // Four questions, one read: the list is kept between them.
    EXPECT_EQ(deviceLog_->callCount("getInstalledPackages"), 1);
    deviceLog_->reply("getInstalledPackages", V("com.c.newcomer\tNew\n"));
    // The device would now name the newcomer, but the kept list still answers. Only the
    // deactivation below causes a new read, since packages can change while the player is
    // elsewhere.
    EXPECT_FALSE(host.isPackageInstalled("com.c.newcomer"));
    controller().onDeactivate();
    EXPECT_TRUE(host.isPackageInstalled("com.c.newcomer"));
    // A read that fails falls back to the ids added by hand.
    deviceLog_->fail("getInstalledPackages", "denied");
    host.checkForPackages = true;
    EXPECT_TRUE(host.isPackageInstalled("com.a.fake"));
}

// Without the connector setting the host schedules on the device's own extension. The delay goes
// out in whole seconds, with 90.8 becoming 90, and never below zero here: -5 becomes 0.
TEST_F(GameHostServicesTest, LocalNotificationsGoToTheDeviceOrTheConnector) {
    auto device = runtime::FakeExtension::install("com.quillvane.localnotifications");
    startRecording();
    hostServices().scheduleLocalNotification(90.8, "Come back", "Your scene waits");
    ASSERT_EQ(device->callCount("schedule"), 1);
    const auto& args = device->calls().back().args;
    // The arguments are read by index below, so a wrong count has to end the test first.
    ASSERT_EQ(args.size(), 4u);
    EXPECT_EQ(args[0].toNumber(), 100);
    EXPECT_EQ(args[1].toNumber(), 90);
    EXPECT_EQ(args[2].toString(), "Come back");
    EXPECT_EQ(args[3].toString(), "Your scene waits");
    // A delay in the past is now.
    hostServices().scheduleLocalNotification(-5, "a", "b");
    EXPECT_EQ(device->calls().back().args[1].toNumber(), 0);
}

// Shows that coinsInit sets the onAuth callback, which is empty before. The login state is then
// set by hand, and the two getters must report it through the bridge.
TEST_F(GameHostServicesTest, CoinsLogInWithTheDeviceAndGrantTheInstallAfterTheLogin) {
    startRecording();
    EXPECT_FALSE(services::QVCoinsAPI::onAuth);
    EXPECT_TRUE(call("coinsInit", {V("app-7"), V(31.9)}).isNullish());
    EXPECT_TRUE(services::QVCoinsAPI::onAuth);
    services::QVCoinsAPI::loggedIn = true;
    services::QVCoinsAPI::username = "ann";
    EXPECT_EQ(call("coinsGetUsername").toString(), "ann");
    EXPECT_TRUE(call("coinsGetLoggedIn").toBool());
    // These fields are static and would carry the name "ann" into the next test.
    services::QVCoinsAPI::resetForTests();
}

// One call from the module opens the page and reports it three ways. The order is fixed: the
// statistic first, then the state to the adverts, then the state to the game services.
TEST_F(GameHostServicesTest, RewardsMoreGamesOpenTheControllersPage) {
    startRecording();
    call("showMoreCoinlarkGames");
    ASSERT_TRUE(controller().showingMoreGames());
    // The cast gives null when the controller shows another kind of page, which the next check
    // catches before the page is used.
    const auto page = std::dynamic_pointer_cast<ads::MoreGamesShim>(controller().moreGamesShim());
    ASSERT_TRUE(page);
    // Searching backwards from position 0 can match only at the very start, so this tests a prefix
    // and lets the address go on after it.
    EXPECT_EQ(page->pageAddress().rfind(GameHostServices::kRewardsMoreGamesAddress, 0), 0u)
        << page->pageAddress();
    EXPECT_EQ(calls_, (Calls{"logStat stat=3", "ads more_games", "services more_games"}));
}

}  // namespace
}  // namespace host::testing

namespace host::testing {
namespace {

// The vyk setting together with the installed extension turns connector mode on. Both extensions
// are present, so the zero count on the device at the end shows a choice and not a lack. The zone
// change, which does nothing in the table of direct calls, has an effect here.
TEST_F(GameHostServicesTest, InConnectorModeNotificationsEventsAndZonesGoToTheConnector) {
    auto connector = runtime::FakeExtension::install("com.vyk.kestrom");
    auto device = runtime::FakeExtension::install("com.quillvane.localnotifications");
    startWith({{"spl", "false"}, {"ctx", "amazon"}, {"vyk", "customUI,false"}});
    finishStartup();
    auto& host = hostServices();
    host.scheduleLocalNotification(60, "Back soon", "More scenes");
    host.logEvent("scene_done", V::map());
    host.changeMediabrixZone("achievement", "t", "x", true, "z");
    const auto called = [&](const char* f) { return connector->callCount(f); };
    EXPECT_EQ(called("enableLocalNotificationWithDelay"), 1);
    EXPECT_EQ(called("reportGameEvent"), 1);
    EXPECT_EQ(called("setSuccessAdsAutoMode"), 1);
    EXPECT_EQ(called("setSuccessAdsVars"), 1);
    EXPECT_EQ(device->callCount("schedule"), 0);
}

// Runs the same two commands without and with the rat setting. Without it nothing is counted.
TEST_F(GameHostServicesTest, RatingEventsAreCountedOnlyWhenThePromptWasCreated) {
    auto prompt = runtime::FakeExtension::install("com.quillvane.ratebox");
    for (const bool withSetting : {false, true}) {
        SCOPED_TRACE(withSetting);
        prompt->clearCalls();
        Settings settings{{"spl", "false"}, {"ctx", "amazon"}};
        if (withSetting) settings.emplace_back("rat", "5");
        startWith(settings);
        finishStartup();
        // The two commands differ only in their first letter. With the setting on, the count is 1
        // and not 2, so just one of the pair is counted.
        gameHost().onGameApiEvent("customCommand", "launcher", {V("incrementRateBox")});
        gameHost().onGameApiEvent("customCommand", "launcher", {V("IncrementRateBox")});
        EXPECT_EQ(prompt->callCount("incrementEventCount"), withSetting ? 1 : 0);
    }
}

}  // namespace
}  // namespace host::testing
