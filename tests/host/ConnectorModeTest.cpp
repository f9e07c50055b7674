// Connector mode (launch setting `vyk`) in the host: the managers it chooses, the connector's
// calls from start-up, the bridge commands that stop at the connector, the two host services
// that call it directly, results before the app controller, and the stand-in's advert drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HostingFixture.h"
#include "ads/InterstitialAdManagerKestrom.h"
#include "ads/RewardAdManagerKestrom.h"
#include "ads/desktop/DesktopKestrom.h"
#include "runtime/render/Renderer.h"
#include "testing/TestOutput.h"

namespace host::testing {
namespace {

using ads::desktop::DesktopKestrom;
using runtime::Value;
using Strings = std::vector<std::string>;

class ConnectorModeTest : public HostingFixture {
  protected:
    ConnectorModeTest() { kestrom_ = DesktopKestrom::install(harness_.stagePtr()); }

    // Not for tests about start-up itself: it runs the delayed stage as well and clears the
    // recorded calls at the end.
    void startConnector(Settings settings) {
        settings.emplace_back("spl", "false");
        settings.emplace_back("ctx", "amazon");
        startWith(settings);
        finishStartup();
        ASSERT_TRUE(gameHost().apiProxy);
        gameHost().signaller.bind([this](const std::string& c) { dispatched_.push_back(c); });
        kestrom_->clearCalls();
    }
    void send(const std::string& command, runtime::ValueList args = {}) {
        gameHost().onGameApiEvent(command, "launcher", args);
    }

    std::shared_ptr<DesktopKestrom> kestrom_;
    Strings dispatched_;
};

TEST_F(ConnectorModeTest, VykPresentEvenEmptyChoosesConnectorMode) {
    // The mere presence of the key decides, not its value; the similar key vyx and no settings at
    // all serve as the counter-examples.
    struct Case {
        Settings settings;
        bool connector;
    };
    const Case cases[] = {{{{"vyk", ""}}, true},
                          {{{"vyk", "includeHelper,true"}}, true},
                          {{{"vyx", ""}}, false},
                          {{}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings.empty() ? "none" : c.settings[0].first);
        resetHostStatics();
        kestrom_ = DesktopKestrom::install(harness_.stagePtr());
        if (wrapper_ && wrapper_->parent()) wrapper_->parent()->removeChild(wrapper_);
        startWith(c.settings);
        // A pointer cast gives null for a manager of another type, so the result tells which kind
        // the host chose.
        const bool interstitial = dynamic_cast<ads::InterstitialAdManagerKestrom*>(
                                      QVGameWrapper::interstitialAdManager.get()) != nullptr;
        const bool rewarded = dynamic_cast<ads::RewardAdManagerKestrom*>(
                                  QVGameWrapper::rewardAdManager.get()) != nullptr;
        EXPECT_EQ(interstitial, c.connector);
        EXPECT_EQ(rewarded, c.connector);
        EXPECT_EQ(kestrom_->calls().empty(), !c.connector);
    }
}

TEST_F(ConnectorModeTest, StartUpCallsTheConnectorInOrderAndRegistersNoOverlays) {
    // Started by hand, because startConnector would finish start-up and clear the very calls
    // compared here.
    startWith({{"dbg", "true"},
               {"ctx", "amazon"},
               {"ovr", "promo"},
               {"vyk",
                "includeSuccess,true;successTitle,Well done;includeNeutral,true;"
                "neutralFilter,calm"}});
    // Before the delayed start-up: the immediate stage made them.
    EXPECT_EQ(kestrom_->functions(),
              (Strings{"initialize", "setSuccessAdsAutoMode", "filterNeutralAds",
                       "setNeutralAdsAutoMode", "rewardedAdSetupComplete"}));
    EXPECT_TRUE(inOrder(consoleLines(), {"InterstitialAdManagerKestrom:: constructor",
                                         "RewardAdManagerKestrom::includeSuccess",
                                         "RewardAdManagerKestrom::neutralFilter - calm"}));
    finishStartup();
    EXPECT_TRUE(consoleHas("Skipping overlays, using kestrom"));
    EXPECT_TRUE(engagement::OverlayManager::overlays().empty());
    // The stand-in's ready events have reached the rewarded manager.
    EXPECT_TRUE(QVGameWrapper::rewardAdManager->isRewardedVideoAvailable("achievement", "t",
                                                                         "replace", "replace"));
}

TEST_F(ConnectorModeTest, BridgeCommandsStopAtTheConnector) {
    startConnector({{"vyk", ""}, {"stg", "noScaleForced"}});
    struct Case {
        const char* command;
        runtime::ValueList args;
        Strings functions;
        runtime::ValueList lastArgs;
        bool dispatched;
    };
    // The stage is 1024 by 600, so qvShowAd at 362, 175 becomes the fractions 362 / 1024 =
    // 0.353515625 and 175 / 600. The next two are what remains to the far edges, 1 - 0.353515625 =
    // 0.646484375 and 425 / 600. qvShowAdOverlay already brings fractions, which pass unchanged.
    // Only the more-games request is not passed on to the app controller.
    const Case cases[] = {
        {"qvShowAd",
         {362, 175},
         {"showAdOverlay"},
         {0.353515625, 175.0 / 600, 0.646484375, 425.0 / 600, 100, false},
         true},
        {"qvShowNextAd", {}, {"advanceAdOverlay"}, {}, true},
        {"qvRemoveAd", {}, {"hideAdOverlay"}, {100}, true},
        {"qvShowAdOverlay",
         {0.1, 0.2, 0.3, 0.4, true, true},
         {"showAdOverlay"},
         {0.1, 0.2, 0.3, 0.4, 100, true},
         true},
        {"qvRequestShowMoreGames", {}, {"showMoreGames"}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        kestrom_->clearCalls();
        dispatched_.clear();
        send(c.command, c.args);
        EXPECT_EQ(kestrom_->functions(), c.functions);
        if (!c.functions.empty()) {
            const auto& args = kestrom_->calls().back().args;
            // Fatal on purpose: the loop below reads both lists by the same index.
            ASSERT_EQ(args.size(), c.lastArgs.size());
            for (std::size_t i = 0; i < args.size(); ++i)
                EXPECT_TRUE(args[i] == c.lastArgs[i]) << i << ": " << args[i].toString();
        }
        EXPECT_EQ(!dispatched_.empty(), c.dispatched);
    }
    // The connector's more-games screen is up, not the host's page.
    EXPECT_TRUE(kestrom_->advertShowing());
}

TEST_F(ConnectorModeTest, WithoutNoScaleForcedTheAdvertCommandsAreTheOwnBanners) {
    startConnector({{"vyk", ""}});
    // The same three commands that reach the connector under noScaleForced in the table of the
    // test before.
    for (const char* command : {"qvShowAd", "qvShowNextAd", "qvRemoveAd"})
        send(command, {362, 175});
    EXPECT_TRUE(kestrom_->functions().empty());
}

TEST_F(ConnectorModeTest, HostServicesThatCallTheConnectorDirectly) {
    startConnector({{"vyk", ""}});
    hostServices().logEvent("levelComplete", Value::map());
    hostServices().scheduleLocalNotification(90.7, "Title", "Come back");
    hostServices().showAdvertisement("gameStart");
    hostServices().reportGameState("main_menu");
    // The functions are listed in the order of the four calls above, one for each.
    EXPECT_EQ(kestrom_->functions(), (Strings{"reportGameEvent", "enableLocalNotificationWithDelay",
                                              "showInterstitialAd", "enterGameScreen"}));
    // The second recorded call, with the title first and the delay third; the delay of 90.7 is cut
    // to the whole number 90.
    const auto& notification = kestrom_->calls()[1].args;
    EXPECT_EQ(notification.at(0).toString(), "Title");
    EXPECT_TRUE(notification.at(2) == Value(90));
}

TEST_F(ConnectorModeTest, ALevelEndGivesOneInterstitial) {
    startConnector({{"vyk", ""}});
    // The end of a level reaches the host twice, as a state and as an advert request. Together
    // they may give only one interstitial, while both state reports still reach the connector.
    hostServices().reportGameState("level_end");
    hostServices().showAdvertisement("level_end");  // the game's request after the level
    hostServices().reportGameState("game_end");
    EXPECT_EQ(kestrom_->functions(),
              (Strings{"enterGameScreen", "showInterstitialAd", "enterGameScreen"}));
}

TEST_F(ConnectorModeTest, AResultBeforeTheAppControllerIsDroppedWithADebugLine) {
    // Start-up is left unfinished here on purpose, as the app controller is made only in its
    // delayed stage.
    startWith({{"dbg", "true"}, {"vyk", ""}, {"ctx", "amazon"}});
    ASSERT_FALSE(QVGameWrapper::appController);
    kestrom_->injectStatus("onSuccessRewardGranted", "");
    kestrom_->injectStatus("onInterstitialAdFailed", "");
    // Lets the injected statuses be delivered without moving the clock, so the delayed start-up
    // still has not run.
    harness_.advance(0);
    // The dropped results appear under the host's own names for them, not under the connector's
    // status names.
    EXPECT_TRUE(consoleHas("No app controller yet, dropped: rewardVideoComplete"));
    EXPECT_TRUE(consoleHas("No app controller yet, dropped: interstitialFailed"));
}

TEST_F(ConnectorModeTest, TheStandInsAdvertOverTheGame) {
    // A full start with the launcher loaded, so the picture shows the advert above a real game
    // screen.
    startPack({{"vyk", ""}, {"ctx", "amazon"}, {"spl", "false"}});
    hostServices().showAdvertisement("gameStart");
    ASSERT_TRUE(harness_.find("kestromAdvert/close"));
    runtime::Renderer renderer;
    runtime::Surface frame;
    renderer.renderStage(harness_.stage(), frame, true);
    const auto folder = runtime::testing::testOutputFolder("host");
    // The folder has to exist before the picture is written into it.
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(frame.writePng((folder / "connector_advert.png").string()));
    // After the tap the whole advert must be gone from the stage, not just its button.
    harness_.tap(runtime::testing::StageHarness::centreOf(*harness_.find("kestromAdvert/close")));
    EXPECT_FALSE(harness_.find("kestromAdvert"));
}

}  // namespace
}  // namespace host::testing
