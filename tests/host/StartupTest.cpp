// The host's start-up in its three stages, on the manual clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "HostFixture.h"
#include "ads/InterstitialAdManager.h"
#include "ads/RewardAdManager.h"
#include "ads/desktop/DesktopAdNetworks.h"
#include "host/AppController.h"
#include "host/DeviceComponents.h"
#include "host/GameHostServices.h"
#include "host/LocalNotificationEvent.h"
#include "runtime/module/Loader.h"
#include "runtime/text/TextField.h"
#include "services/AmazonGameCircleService.h"
#include "services/DeviceSharedObject.h"
#include "services/GameServicesManager.h"
#include "services/GooglePlayGameService.h"
#include "services/LootsieService.h"
#include "services/SessionMService.h"
#include "services/desktop/DesktopGameServices.h"

namespace host::testing {

using hostbase::GameConfig;
using hostbase::PlatformType;

namespace {

// Takes the fixture's default stage, 1024 x 600 as the first test expects; SquareStageTest passes
// its own size.
class StartupTest : public HostFixture {};

// Looks at the host at three moments: straight after the first stage, one millisecond before the
// delayed stage, and once that has run.
TEST_F(StartupTest, NoSettingsStartsTheDesktopDefaults) {
    auto& w = startWith({});
    EXPECT_EQ(QVGameWrapper::ORIENTATION, "landscape");
    EXPECT_EQ(QVGameWrapper::originalScreenRect, (runtime::Rectangle{0, 0, 1024, 600}));
    ASSERT_TRUE(QVGameWrapper::ctx);
    // With no ctx setting the platform falls back to the desktop.
    EXPECT_EQ(QVGameWrapper::ctx->platform, PlatformType::DESKTOP);
    EXPECT_NE(dynamic_cast<ads::InterstitialAdManager*>(QVGameWrapper::interstitialAdManager.get()),
              nullptr);
    // The cast to a reference throws std::bad_cast if the manager is of another type, so a
    // do-nothing manager could not pass for a real one without providers.
    EXPECT_TRUE(dynamic_cast<ads::InterstitialAdManager&>(*QVGameWrapper::interstitialAdManager)
                    .adProviders()
                    .empty());
    EXPECT_NE(dynamic_cast<ads::RewardAdManager*>(QVGameWrapper::rewardAdManager.get()), nullptr);
    EXPECT_TRUE(w.loadingTextShown());
    // The controller is made in the delayed stage, so it must still be null here while the loading
    // text shows.
    EXPECT_FALSE(QVGameWrapper::appController);

    // The delayed stage is due at exactly 1000 ms: at 999 nothing has changed, and one more
    // millisecond completes it.
    harness_.advance(999);
    EXPECT_FALSE(w.fullyInitialized());
    harness_.advance(1);
    EXPECT_TRUE(w.fullyInitialized());
    EXPECT_FALSE(w.loadingTextShown());

    EXPECT_EQ(harness_.stage().scaleMode(), runtime::ScaleMode::ShowAll);
    EXPECT_EQ(harness_.stage().quality(), runtime::StageQuality::Low);
    // No `ovr`: only the desktop's overlay of its test messages.
    ASSERT_EQ(engagement::OverlayManager::overlays().size(), 1u);
    EXPECT_EQ(engagement::OverlayManager::overlays()[0]->overlayName, "desktopMessage");
    ASSERT_TRUE(QVGameWrapper::appController);
    EXPECT_EQ(QVGameWrapper::appController->modeName(), "single");
    EXPECT_TRUE(QVGameWrapper::appController->started());
    // The game-services interface is there even though no setting asked for a service.
    EXPECT_TRUE(QVGameWrapper::appController->gameWrapper()->services().gameServicesAPI);
    EXPECT_EQ(QVGameWrapper::renderMode, "gpu");
    // Without dbg the device id stays out of the device log; the console never appears.
    EXPECT_EQ(deviceLogLines(), (std::vector<std::string>{"immediateStartup()", "delayedStartup",
                                                          "Fully Initialized."}));
    EXPECT_FALSE(w.console());
    EXPECT_TRUE(consoleLines().empty());
}

TEST_F(StartupTest, ManySettingsWriteTheStartupLinesInOrder) {
    // AppLovin's SDK; AdMob's adapter registers without its own.
    const auto applovinSdk = runtime::FakeExtension::install("com.adnetwork.applovin");
    // The settings use different separators. In var, "|" parts the variables and a comma parts
    // name from value. In ovr, ";" parts the overlays while the commas stay within one, so
    // "promo;news,top,left" registers two overlays, not four.
    startWith({{"dbg", "true"},
               {"ctx", "googleplay"},
               {"var", "showAdOnMainMenu,true|greeting,Hi"},
               {"tap", "true"},
               {"spl", "false"},
               {"dev", "Quillvane"},
               {"gsa", "true"},
               {"gas", "true"},
               {"stg", "noScale"},
               {"qua", "medium"},
               {"ovr", "promo;news,top,left"},
               {"adm", "unit-1"},
               {"lov", ""},
               {"goo", "board,G1"},
               {"mod", "multi"}});
    finishStartup();
    const std::vector<std::string> expected = {
        "Start stage size: 1024 x 600",
        "Orientation:landscape",
        "Starting DSO with context:googleplay",
        "juto:unknown",
        "Google Context",
        "Intersitial Ad Manager Created",
        "Reward Ad Manager Created v2",
        "Found var values",
        "Adding variable:showAdOnMainMenu with value:true",
        "Adding variable:greeting with value:Hi",
        "Tap to resume: true",
        "Setting up game overlays",
        "registering overlay:promo",
        "registering overlay:news,top,left",
        "Creating QuickLaunchManager",
        "Push is not supported or is turned off...",
        "Fully Initialized.",
    };
    EXPECT_TRUE(inOrder(consoleLines(), expected)) << ::testing::PrintToString(consoleLines());
    // This line belongs to the single mode, which the mod setting replaces with "multi".
    EXPECT_FALSE(consoleHas("Single."));
    EXPECT_EQ(QVGameWrapper::appController->modeName(), "multi");
    EXPECT_TRUE(wrapper_->showGameStartAd);
    EXPECT_TRUE(wrapper_->show3rdPartyWithInternal);
    EXPECT_TRUE(QVGameWrapper::ctx->wrapperTapToResume);
    // The setting and the flag have opposite senses: spl "false" makes skipSplash true.
    EXPECT_TRUE(QVGameWrapper::ctx->skipSplash);
    EXPECT_EQ(QVGameWrapper::ctx->developer, "Quillvane");
    EXPECT_EQ(GameConfig::getVariable("greeting"), "Hi");
    EXPECT_EQ(harness_.stage().scaleMode(), runtime::ScaleMode::NoScale);
    EXPECT_EQ(harness_.stage().align(), runtime::StageAlign::TopLeft);
    EXPECT_EQ(harness_.stage().quality(), runtime::StageQuality::Medium);
    // Just the two overlays from ovr: the desktop's message overlay of a run without settings is
    // not added under the Google context.
    EXPECT_EQ(engagement::OverlayManager::overlays().size(), 2u);
    const auto& interstitial =
        dynamic_cast<ads::InterstitialAdManager&>(*QVGameWrapper::interstitialAdManager);
    // AdMob, then AppLovin: the shuffle at the second registration swaps the two.
    ASSERT_EQ(interstitial.adProviders().size(), 2u);
    EXPECT_EQ(interstitial.adProviders()[1]->getName(), "admob");
    // Two networks serve interstitials here but one serves rewarded videos. The next test shows
    // applovin among the rewarded providers for the same lov setting.
    EXPECT_EQ(
        dynamic_cast<ads::RewardAdManager&>(*QVGameWrapper::rewardAdManager).providers().size(),
        1u);
    // With dbg "true" every console line also goes to the device log.
    EXPECT_TRUE(inOrder(deviceLogLines(), {"immediateStartup()", "juto:unknown", "Google Context",
                                           "delayedStartup", "Fully Initialized."}));
}

// Created in the table's order; HyprMX and Supersonic join once the advertising id is in.
TEST_F(StartupTest, TheRewardedNetworksRegisterFromTheirSettings) {
    // Has to come before startWith, because the first stage already creates three of the networks.
    ads::desktop::installDesktopAdNetworks();
    startWith({{"ctx", "googleplay"},
               {"adc", "appID,a1;rewardZone,z1"},
               {"hyp", "distributorId,d1;propertyId,p1"},
               {"ssa", "applicationKey,k1"},
               {"vun", "vg-app"},
               {"lov", ""}});
    auto& reward = dynamic_cast<ads::RewardAdManager&>(*QVGameWrapper::rewardAdManager);
    // Reads the provider list afresh at each call, so the same helper serves before and after the
    // late networks join.
    const auto names = [&] {
        std::vector<std::string> n;
        for (const auto& p : reward.providers()) n.push_back(p->getName());
        return n;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"adcolony", "vungle", "applovin"}));
    finishStartup();
    // Gives the advertising id time to arrive. The two networks that wait for it are appended, so
    // the first three keep their places.
    harness_.advance(50);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"adcolony", "vungle", "applovin", "hyprmx", "supersonic"}));
    const auto& interstitial =
        dynamic_cast<ads::InterstitialAdManager&>(*QVGameWrapper::interstitialAdManager);
    // Of the five networks set here, two also register for interstitials.
    EXPECT_EQ(interstitial.adProviders().size(), 2u);
    EXPECT_TRUE(reward.isRewardedVideoAvailable("replace", "replace", "replace", "replace"));
}

// Debug output is on, so the start-up writes as much as it can about these settings, and none of
// the listed values may turn up in it.
TEST_F(StartupTest, KeysInSettingsAreNeverLogged) {
    startWith({{"dbg", "true"},
               {"flr", "FLURRY-KEY-123"},
               {"xpl", "appHandle,h1;appSecret,XPLODE-SECRET"},
               {"zap", "HEYZAP-KEY-9"},
               {"vyk", "successText,ok"},
               {"cbi", "cb-app"},
               {"cbs", "CHARTBOOST-SIGNATURE"}});
    finishStartup();
    auto lines = consoleLines();
    const auto device = deviceLogLines();
    // Both logs are searched together, since a key could reach either one.
    lines.insert(lines.end(), device.begin(), device.end());
    // The search is for a substring, so a key inside a longer message such as "key:HEYZAP-KEY-9"
    // is found too.
    for (const auto& l : lines)
        for (const char* secret :
             {"FLURRY-KEY-123", "XPLODE-SECRET", "HEYZAP-KEY-9", "CHARTBOOST-SIGNATURE"})
            EXPECT_EQ(l.find(secret), std::string::npos) << l;
}

// The value "logcat" sends the debug lines to the device log, but unlike "true" it creates no
// console and writes no console lines.
TEST_F(StartupTest, LogcatWritesTheDeviceLogOnly) {
    auto& w = startWith({{"dbg", "logcat"}});
    finishStartup();
    EXPECT_FALSE(w.console());
    EXPECT_TRUE(consoleLines().empty());
    EXPECT_TRUE(
        inOrder(deviceLogLines(), {"Orientation:landscape", "juto:unknown", "Unkown Context"}));
}

// The value "skip" keeps the synced store from being created at all, so neither its device id nor
// its offline message may be written.
TEST_F(StartupTest, SkippedStoreIsNeverStarted) {
    startWith({{"dbg", "true"}, {"dso", "skip"}});
    finishStartup();
    EXPECT_FALSE(services::DeviceSharedObject::instance);
    // Searching backwards from position 0 can match only at the start of the line, so the result
    // is 0 for a line that begins with "juto:" and npos for any other. The same text later in a
    // line would not fail the test.
    for (const auto& line : consoleLines()) EXPECT_NE(line.rfind("juto:", 0), 0u) << line;
    EXPECT_FALSE(consoleHas("DSO is offline.  Dumping values."));
}

TEST_F(StartupTest, StageModesFromSetting) {
    using runtime::ScaleMode;
    using runtime::StageAlign;
    // The expected state of the stage and of the main object's exact-scale flag for one value of
    // stg.
    struct Case {
        const char* stg;
        ScaleMode scaleMode;
        StageAlign align;
        bool exact;
    };
    // The names do not map one to one: "noScaleBottomAlign" gives NoBorder rather than NoScale,
    // "exact" and "exactFit" mean the same, and an unknown value such as "other" ends at ShowAll.
    const Case cases[] = {{"noScale", ScaleMode::NoScale, StageAlign::TopLeft, false},
                          {"noScaleForced", ScaleMode::NoScale, StageAlign::TopLeft, false},
                          {"noScaleBottomAlign", ScaleMode::NoBorder, StageAlign::Bottom, false},
                          {"exact", ScaleMode::ExactFit, StageAlign::Center, true},
                          {"exactFit", ScaleMode::ExactFit, StageAlign::Center, true},
                          {"other", ScaleMode::ShowAll, StageAlign::Center, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stg);
        // The cases share one stage, so it is put back to known values first. Otherwise the bottom
        // alignment of "noScaleBottomAlign" could carry over into "exact", which expects the
        // centre.
        harness_.stage().setScaleMode(ScaleMode::ShowAll);
        harness_.stage().setAlign(StageAlign::Center);
        // The first case has no main object yet. Later ones take the previous main object off the
        // stage before the statics are reset, so that two runs do not share the stage.
        if (wrapper_) harness_.stage().removeChild(wrapper_);
        resetHostStatics();
        auto& w = startWith({{"stg", c.stg}});
        finishStartup();
        EXPECT_EQ(harness_.stage().scaleMode(), c.scaleMode);
        EXPECT_EQ(harness_.stage().align(), c.align);
        EXPECT_EQ(w.useExactScale, c.exact);
    }
}

TEST_F(StartupTest, StageResizesAreWrittenUnderNoScale) {
    startWith({{"dbg", "true"}, {"stg", "noScale"}});
    finishStartup();
    // The new size differs from the starting 1024 x 600, so a line with these numbers can come
    // only from the resize.
    harness_.stage().setSize(800, 480);
    EXPECT_TRUE(consoleHas("800 x 480"));
}

// The window gets its size in the first stage: the checks follow startWith directly, with no
// finishStartup.
TEST_F(StartupTest, DesktopWindowTakesWidthAndHeight) {
    struct Case {
        Settings settings;
        int width;
        int height;
    };
    // Converting a double beyond the range of int is undefined behaviour in C++, so the size has
    // to be limited before the conversion. With a 32-bit int the limit is 2147483647, and both 3e9
    // and 1e300 lie above it.
    constexpr int kMostPixels = std::numeric_limits<int>::max();
    // Width and height are taken independently: a missing or unreadable one keeps its default,
    // 1024 or 600, while the other still applies. They count only when ctx is given as "desktop";
    // falling back to the desktop platform is not enough.
    const Case cases[] = {
        {{{"ctx", "desktop"}, {"wid", "800"}}, 800, 600},
        {{{"ctx", "desktop"}, {"wid", "640"}, {"hei", "480"}}, 640, 480},
        {{{"ctx", "desktop"}, {"wid", "wide"}, {"hei", "480"}}, 1024, 480},  // unreadable: kept
        {{{"wid", "800"}, {"hei", "480"}}, 1024, 600},  // no ctx: the window is not touched
        {{{"ctx", "amazon"}, {"wid", "800"}}, 1024, 600},
        // Beyond an int: held at the largest.
        {{{"ctx", "desktop"}, {"wid", "3e9"}, {"hei", "1e300"}}, kMostPixels, kMostPixels},
    };
    // The window is a single shared instance, so it has to be back at 1024 x 600 before each case:
    // the third expects a width of 1024 right after the second has set 640.
    for (const auto& c : cases) {
        if (wrapper_) harness_.stage().removeChild(wrapper_);
        resetHostStatics();
        startWith(c.settings);
        EXPECT_EQ(runtime::NativeWindow::instance().width(), c.width);
        EXPECT_EQ(runtime::NativeWindow::instance().height(), c.height);
    }
}

// Checks three results of the ctx setting: the line written, the platform's name and the testing
// flag.
TEST_F(StartupTest, ContextChosenBySetting) {
    struct Case {
        const char* ctx;
        const char* line;
        const char* platformName;
    };
    // Several values share a platform: "nookhub" reports "nook", "appebee" reports "googleplay",
    // and "mobiroo" gives the same line and name as "ark". The match is case-sensitive, so
    // "Desktop" is treated as unknown and falls back to the desktop platform.
    const Case cases[] = {{"nook", "Nook Context", "nook"},
                          {"nookhub", "NookHub Context", "nook"},
                          {"amazon", "Amazon Context", "amazon"},
                          {"appworld", "AppWorld Context", "appworld"},
                          {"nabi", "Nabi Context", "nabi"},
                          {"googleplay", "Google Context", "googleplay"},
                          {"tstore", "tStore Context", "tstore"},
                          {"appebee", "appebee Context", "googleplay"},
                          {"ark", "Ark Context", "ark"},
                          {"meep", "Meep Context", "meep"},
                          {"mobil8", "Mobil8 Context", "mobile8"},
                          {"opera", "Opera Context", "opera"},
                          {"synapsy", "Synapsy", "synapsy"},
                          {"mobiroo", "Ark Context", "ark"},
                          {"samsung", "Samsung Context", "samsung"},
                          {"desktop", "Desktop Context", "desktop"},
                          {"Desktop", "Unkown Context", "desktop"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ctx);
        if (wrapper_) harness_.stage().removeChild(wrapper_);
        resetHostStatics();
        // A new capture for each case keeps earlier lines out of the search. Otherwise the "Ark
        // Context" written for "ark" would also satisfy the later case "mobiroo".
        const runtime::TraceCapture lines;
        startWith({{"dbg", "true"}, {"ctx", c.ctx}});
        const auto& l = lines.lines();
        // These are raw trace lines, which carry the "[DEBUG]" prefix, so it is added to the
        // expected text.
        EXPECT_NE(std::find(l.begin(), l.end(), std::string("[DEBUG]") + c.line), l.end());
        EXPECT_EQ(QVGameWrapper::ctx->getPlatformName(), c.platformName);
        // The flag is expected for the unknown context too, as that also ends on the desktop
        // platform. Wrapping the name in std::string makes this a comparison of text instead of
        // pointers.
        EXPECT_EQ(QVGameWrapper::ctx->testing, std::string(c.platformName) == "desktop");
    }
}

class SquareStageTest : public HostFixture {
  protected:
    // Equal sides are the boundary of the orientation choice: 600 x 600 counts as portrait,
    // whereas 1024 x 600 is landscape.
    SquareStageTest() : HostFixture(600, 600) {}
};

TEST_F(SquareStageTest, SquareStageIsPortrait) {
    startWith({});
    EXPECT_EQ(QVGameWrapper::ORIENTATION, "portrait");
}

TEST_F(StartupTest, FailedAdManagersLeaveDoNothingManagers) {
    // The return type is spelled out because a lambda that only throws would otherwise be deduced
    // to return void, which does not fit the factory.
    ImmediateStartup::setAdManagerFactory(
        []() -> ImmediateStartup::AdManagers { throw std::runtime_error("no ad service"); });
    // The ad settings make networks try to set themselves up after the managers have failed. Each
    // failure is logged by itself and the next network still gets its turn.
    startWith({{"dbg", "true"}, {"adm", "unit"}, {"vun", "app"}, {"pmp", ""}});
    // Taken before finishStartup, so these errors must come from the first stage.
    const auto lines = consoleLines();
    EXPECT_TRUE(
        inOrder(lines, {"Error initializing ad managers!!", "no ad service",
                        "Error setting up admob newtork", "Error setting up vungle newtork"}));
    // The MoPub postitial registers with nobody; it fails only for its missing SDK.
    EXPECT_TRUE(consoleHas("Error setting up MoPub Poststitial"));
    // A failed factory must not leave null pointers, since callers use the managers without asking
    // whether ads work.
    ASSERT_TRUE(QVGameWrapper::interstitialAdManager);
    ASSERT_TRUE(QVGameWrapper::rewardAdManager);
    finishStartup();
    // These calls have no result to check; the test is that they return without throwing. The
    // availability query answers false, so a game offers no video.
    QVGameWrapper::interstitialAdManager->showAd("gameStart");
    QVGameWrapper::interstitialAdManager->receiveGameState("level_end");
    QVGameWrapper::interstitialAdManager->gameEnd();
    QVGameWrapper::rewardAdManager->pause();
    QVGameWrapper::rewardAdManager->resume();
    EXPECT_FALSE(QVGameWrapper::rewardAdManager->isRewardedVideoAvailable("", "", "", ""));
    EXPECT_TRUE(wrapper_->fullyInitialized());
}

TEST_F(StartupTest, ConnectorModeSkipsOverlaysAndPollServices) {
    // The extension is present, so the count of zero below shows that polling was skipped and not
    // that the extension was missing.
    auto notify = runtime::FakeExtension::install(QVNotifyExtension::kExtensionId);
    // ManySettings registers its overlays under the same context without vyk; with vyk set, the
    // overlay in ovr is passed over and each channel in not, split at ";", goes to the connector
    // instead.
    startWith({{"dbg", "true"},
               {"vyk", "customUI,true"},
               {"ctx", "googleplay"},
               {"ovr", "promo"},
               {"not", "news;offers"}});
    finishStartup();
    EXPECT_TRUE(consoleHas("Skipping overlays, using kestrom"));
    EXPECT_TRUE(engagement::OverlayManager::overlays().empty());
    EXPECT_TRUE(inOrder(consoleLines(), {"Using Kestrom to notify channel:news",
                                         "Using Kestrom to notify channel:offers"}));
    EXPECT_EQ(notify->callCount("checkPollService"), 0);
}

// Off the desktop each game-service setting starts its provider over its extension, and a
// score the game submits comes back to it as the service's answer.
TEST_F(StartupTest, GameServiceSettingsStartTheirProviders) {
    namespace sd = services::desktop;
    // The test keeps its own pointers to the backends so that it can read the calls and awards
    // they have recorded.
    const auto google = std::make_shared<sd::DesktopGooglePlayGames>();
    const auto circle = std::make_shared<sd::DesktopGameCircle>();
    const auto lootsie = std::make_shared<sd::DesktopLootsie>();
    const auto session = std::make_shared<sd::DesktopSessionM>();
    // The factory holds a shared copy of the pointer and hands out that same object at each
    // request, so the provider and the test work on one backend.
    const auto serve = [](const char* id, std::shared_ptr<runtime::ExtensionBackend> b) {
        runtime::ExtensionRegistry::add(
            id, [b](std::string_view) -> std::shared_ptr<runtime::ExtensionBackend> { return b; });
    };
    serve(services::GooglePlayGameService::kExtensionId, google);
    serve(services::AmazonGameCircleService::kExtensionId, circle);
    serve(services::LootsieExtension::extensionID, lootsie);
    serve(services::SessionMService::kExtensionId, session);
    // The goo setting pairs the game's board name "board" with the service's id "G1", while agc
    // gives no such pair. The score below therefore reaches Google as "G1" and the other service
    // under its own name, "board".
    startWith({{"ctx", "googleplay"},
               {"goo", "board,G1"},
               {"agc", "leaderboards"},
               {"lts", "id,k;timer,1000"},
               {"sem", "app"}});
    finishStartup();
    auto& services = QVGameWrapper::appController->gameWrapper()->services();
    const auto* manager =
        dynamic_cast<services::GameServicesManager*>(services.gameServicesAPI.get());
    ASSERT_TRUE(manager);
    std::vector<std::string> names;
    for (const auto& p : manager->providers()) names.push_back(p->getName());
    // The providers come in the host's own order, not in that of the settings above.
    EXPECT_EQ(names, (std::vector<std::string>{"lootsie", "sessionM", "GooglePlayGameServices",
                                               "amazongamecircle"}));
    // The timer in lts is 1000 ms, so this step brings the one award.
    harness_.advance(1000);
    EXPECT_EQ(lootsie->awards, std::vector<std::string>{"timer"});
    // Drops the calls made during start-up, so that what follows comes from the score alone.
    google->clearCalls();
    circle->clearCalls();
    services.submitScore("board", 5, "");
    // For Google only the last call is compared, so others may come before it; the second service
    // must have received exactly one.
    EXPECT_EQ(google->calls().back(), "submitScore G1 5");
    EXPECT_EQ(circle->calls(), std::vector<std::string>{"submitScore board 5"});
}

TEST_F(StartupTest, PollServicesRefuseChannelsThatAreNotAlphanumeric) {
    auto notify = runtime::FakeExtension::install(QVNotifyExtension::kExtensionId);
    // Despite the test's name an underscore is accepted, as in "news_1"; the space in "bad
    // channel" is what gets it refused.
    startWith({{"dbg", "true"}, {"ctx", "amazon"}, {"not", "news_1;bad channel"}});
    finishStartup();
    // One call for two channels shows that the bad one is stopped before it reaches the extension.
    // ASSERT is used because back() below needs a recorded call.
    ASSERT_EQ(notify->callCount("checkPollService"), 1);
    EXPECT_EQ(notify->callCount("initExtension"), 1);
    const auto& call = notify->calls().back();
    EXPECT_EQ(call.args.at(0).toString(), "news_1");
    // The second argument is the store context's name, here that of the ctx setting.
    EXPECT_EQ(call.args.at(1).toString(), "amazon");
    EXPECT_TRUE(
        consoleHas(std::string("Error creating poll service:") + QVNotifyExtension::kBadChannel));
}

// No fake extension is installed here, so creating the service fails. The failure is logged and
// must not keep the delayed stage from completing.
TEST_F(StartupTest, PollServiceWithoutExtensionIsLoggedAndStartupGoesOn) {
    startWith({{"dbg", "true"}, {"not", "news"}});
    finishStartup();
    EXPECT_TRUE(consoleHas("Error creating poll service:no notification extension context"));
    EXPECT_TRUE(wrapper_->fullyInitialized());
}

TEST_F(StartupTest, StatisticsStartInTheDelayedStartup) {
    std::vector<std::string> stats;
    // Replaces the network with a recorder. The two callbacks are ignored, so no request gets an
    // answer, and the statistics must go out without waiting for one.
    services::QVGameDataAPI::setTransport(
        [&](const services::QVGameDataAPI::Request& r, auto, auto) {
            // A request carries its data as name and value pairs, of which just the statistic's
            // code is kept.
            for (const auto& [k, v] : r.fields)
                if (k == "stat") stats.push_back(v);
        });
    startWith({});
    // Nothing may be sent in the first stage, so the client must still be uninitialised here.
    EXPECT_FALSE(services::QVGameDataAPI::initialized());
    finishStartup();
    // The order matters as well as the codes: 36 goes before 1.
    EXPECT_EQ(stats, (std::vector<std::string>{"36", "1"}));
    EXPECT_EQ(services::QVGameDataAPI::gameId(), "com.test.app");
}

// Each tap removes 500 characters, or whatever is left if that is less. Emptying the console hides
// it, and new text brings it back.
TEST_F(StartupTest, ConsoleTapsDropFiveHundredCharactersAtATime) {
    // Without the splash, which would lie over the console.
    auto& w = startWith({{"dbg", "true"}, {"spl", "false"}});
    finishStartup();  // the loading text lies over the console until then
    auto console = w.console();
    ASSERT_TRUE(console);
    // 1200 characters take three taps: 1200 - 500 = 700, 700 - 500 = 200, and the last 200 are
    // fewer than a full step, so the text ends up empty.
    console->setText(std::string(1200, 'x'));
    const auto centre = runtime::Point{20, 20};
    harness_.tap(centre);
    EXPECT_EQ(console->text().size(), 700u);
    harness_.advance(600);  // apart, so not a double click
    harness_.tap(centre);
    EXPECT_EQ(console->text().size(), 200u);
    harness_.advance(600);
    harness_.tap(centre);
    EXPECT_EQ(console->text(), "");
    EXPECT_FALSE(console->visible());
    // The hidden console starts again from empty, so its text is just the new line with the line
    // break that textDebug adds.
    w.textDebug("again");
    EXPECT_TRUE(console->visible());
    EXPECT_EQ(console->text(), "again\n");
}

TEST_F(StartupTest, NotificationsAreWrittenWithTheirTitleMessageAndData) {
    (void)runtime::FakeExtension::install("com.quillvane.localnotifications");
    startWith({{"dbg", "true"}});
    finishStartup();
    // The component is the event source the host listens to, so dispatching on it takes the same
    // path as a notification from the device.
    auto* component = localNotifications().context();
    ASSERT_TRUE(component);
    runtime::Value extra = runtime::Value::map();
    extra.set("coins", 50);
    extra.set("type", "ONE_DAY");
    // Both kinds are written in the same form, which starts with the event's type: title, "/ ",
    // message, " /" and the data as JSON. Lines from the first pass are still in the console
    // during the second, and the type tells them apart.
    for (const char* type : {LocalNotificationEvent::NOTIFICATION,
                             LocalNotificationEvent::RESUMED_FROM_NOTIFICATION}) {
        SCOPED_TRACE(type);
        LocalNotificationEvent notice(type, "Come back!", "Hey, you should come play some more.",
                                      extra);
        component->dispatchEvent(notice);
        EXPECT_TRUE(inOrder(
            consoleLines(),
            {"OnNotification", std::string(type) + ": Come back!/ Hey, you should come play some "
                                                   "more. /{\"coins\":50,\"type\":\"ONE_DAY\"}"}));
    }
}

// The host's objects end with its main object, while the splash shows and a module is loaded:
// nothing of the run is left for the statics' destruction at exit, after the runtime's own.
TEST_F(StartupTest, TheRunEndsWithItsMainObject) {
    startWith({});
    finishStartup();
    harness_.advance(1);  // the splash module loads
    ASSERT_TRUE(QVGameWrapper::appController);
    // Weak pointers watch the objects without keeping them alive; shared ones would make the
    // checks for their end fail.
    const std::weak_ptr<AppController> controller = QVGameWrapper::appController;
    const std::weak_ptr<runtime::Loader> splash =
        QVGameWrapper::appController->gameWrapper()->splash().loader();
    // Shows that the splash loader really existed. Without this, an empty pointer would count as
    // expired and the check below would prove nothing.
    ASSERT_TRUE(splash.lock());
    // Both the stage and the fixture hold the main object, so it must leave the stage and the
    // fixture's pointer must be reset before it can be destroyed.
    wrapper_->parent()->removeChild(wrapper_);
    wrapper_.reset();
    EXPECT_TRUE(controller.expired());
    EXPECT_TRUE(splash.expired());
    // No call to resetHostStatics comes before this, so the end of the main object itself must
    // have cleared the statics.
    EXPECT_FALSE(QVGameWrapper::ctx);
    EXPECT_FALSE(QVGameWrapper::interstitialAdManager);
}

using StartupDeathTest = StartupTest;

// GoogleTest runs suites whose names end in DeathTest before the others, hence the separate suite
// name for the same fixture.
TEST_F(StartupDeathTest, ProcessEndsCleanlyWhileTheSplashShows) {
    // The block runs in a child process, so the start-up and its end do not touch this process.
    // std::exit runs the destructors of static objects, which is the point of the test: a crash
    // there would give another status than 0.
    EXPECT_EXIT(
        {
            startWith({});
            finishStartup();
            harness_.advance(1);
            wrapper_->parent()->removeChild(wrapper_);
            wrapper_.reset();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace host::testing
