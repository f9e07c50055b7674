// The connector-mode managers against the desktop's stand-in connector: the rewarded set-up,
// each operation's call, readiness and results by the kind their event names, the game's own
// opt-in, and the stand-in's test advert with its close button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/InterstitialAdManagerKestrom.h"
#include "ads/Kestrom.h"
#include "ads/RewardAdManagerKestrom.h"
#include "ads/desktop/DesktopKestrom.h"
#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/extensions/ExtensionRegistry.h"
#include "services/TrackingManager.h"
#include "testing/StageHarness.h"

namespace ads {
namespace {

using desktop::DesktopKestrom;
using hostbase::ALSettings;
using runtime::Value;
using runtime::ValueList;
using Strings = std::vector<std::string>;

class ConnectorManagersTest : public ::testing::Test {
  protected:
    ConnectorManagersTest() {
        Kestrom::resetInstance();
        previousSink_ = hostbase::setDebugLineSink(
            [this](std::string_view line) { lines_.emplace_back(line); });
        kestrom_ = DesktopKestrom::install(harness_.stagePtr());
    }
    ~ConnectorManagersTest() override {
        // rewarded_ was built with interstitial_, so it goes first. The sink is given back last:
        // its lambda writes to lines_, which still exists in this body, so lines written during
        // the clean-up have a place to go.
        rewarded_.reset();
        interstitial_.reset();
        Kestrom::resetInstance();
        runtime::ExtensionRegistry::clear();
        ALSettings::clear();
        services::TrackingManager::resetForTests();
        hostbase::QVGameWrapperStatics::resetStatics();
        hostbase::setDebugLineSink(previousSink_);
    }
    void start(const std::string& vyk) {
        ALSettings::setSetting("vyk", vyk);
        const auto notify = [this](const std::string& m) { messages_.push_back(m); };
        interstitial_ = std::make_shared<InterstitialAdManagerKestrom>(notify);
        rewarded_ = std::make_shared<RewardAdManagerKestrom>(interstitial_, notify);
        harness_.advance(0);  // the stand-in's ready events
        kestrom_->clearCalls();
        messages_.clear();
    }
    // The advance of 0 ms lets the loop deliver the injected event before the test looks at the
    // result.
    void status(const std::string& code, const std::string& level = {}) {
        kestrom_->injectStatus(code, level);
        harness_.advance(0);
    }
    // Needs at least one recorded call, since back() on an empty list is undefined.
    const DesktopKestrom::Call& lastCall() const { return kestrom_->calls().back(); }
    // Matches a whole line, and searches the lines since the test began, so a match may come from
    // an earlier case of a table.
    bool has(const std::string& line) const {
        return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
    }

    // Declared first, so it is destroyed after the members below, which work on its stage.
    runtime::testing::StageHarness harness_;
    std::shared_ptr<DesktopKestrom> kestrom_;
    std::shared_ptr<InterstitialAdManagerKestrom> interstitial_;
    std::shared_ptr<RewardAdManagerKestrom> rewarded_;
    Strings messages_;
    Strings lines_;
    hostbase::DebugLineSink previousSink_;
};

// Kinds are compared as well as values, so that two values equal only by conversion do not pass. A
// wrong size ends this function before the loop reads past the end, but the calling test goes on.
void expectArgs(const ValueList& actual, const ValueList& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(actual[i] == expected[i] && actual[i].kind() == expected[i].kind())
            << "argument " << i << ": " << actual[i].toString() << " for "
            << expected[i].toString();
}

TEST_F(ConnectorManagersTest, RewardedSetUpFromTheSubSettings) {
    struct Case {
        std::string vyk;
        Strings functions;
    };
    // The second case turns the options on: gold and the title Well done reach the success calls,
    // and the two neutral filters are set in turn. In the third, false and yes both count as off,
    // and a second neutral without includeNeutral adds no call, so only the first and last calls
    // remain.
    const Case cases[] = {
        {"", {"initialize", "rewardedAdSetupComplete"}},
        {"includeSuccess,true;successFilter,gold;successTitle,Well done;includeHelper,true;"
         "includeNeutral,true;neutralFilter,calm;includeSecondNeutral,true;"
         "secondNeutralFilter,loud;customUI,true",
         {"initialize", "filterSuccessAds", "setSuccessAdsAutoMode", "setHelperAdsAutoMode",
          "filterNeutralAds", "setNeutralAdsAutoMode", "filterNeutralAds",
          "rewardedAdSetupComplete"}},
        {"includeSuccess,false;includeHelper,yes;includeSecondNeutral,true",
         {"initialize", "rewardedAdSetupComplete"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vyk);
        Kestrom::resetInstance();
        const auto native = DesktopKestrom::install(harness_.stagePtr());
        ALSettings::setSetting("vyk", c.vyk);
        InterstitialAdManagerKestrom interstitial;
        RewardAdManagerKestrom rewarded(nullptr, nullptr);
        EXPECT_EQ(native->functions(), c.functions);
        // Only the second case has 8 calls; the others have 2, and the indices below would run
        // past their end.
        if (c.functions.size() < 8) continue;
        const auto& calls = native->calls();
        expectArgs(calls[1].args, {Value::null(), "gold"});
        expectArgs(calls[2].args, {"Well done", Value::null(), true});
        // The setting gives no helper texts, so Reward: and OK are defaults, while the other two
        // texts go out as null.
        expectArgs(calls[3].args, {Value::null(), "Reward:", Value::null(), "OK", true});
        expectArgs(calls[4].args, {"firstNeutral", "calm"});
        expectArgs(calls[6].args, {"secondNeutral", "loud"});
    }
}

TEST_F(ConnectorManagersTest, EachOperationReachesTheConnectorWithItsArguments) {
    start("");
    hostbase::QVGameWrapperStatics::ORIENTATION = "landscape";
    // functions lists the calls that run makes, in order; lastArgs belongs to the last of them
    // only.
    struct Case {
        const char* name;
        std::function<void()> run;
        Strings functions;
        ValueList lastArgs;
    };
    // showNativeAd turns stage points into fractions: a box 300 by 250 at 362,175 ends at 662,425,
    // giving 662 / 1024 = 0.646484375 and 425 / 600. changeMediabrixZone puts the zone in as
    // given, so z1 stays bare and "z2" keeps its own quotes; achievement goes to the success calls
    // and help to the helper calls, while standard makes none.
    const Case cases[] = {
        {"showAd", [&] { interstitial_->showAd("level_end", true); }, {"showInterstitialAd"}, {}},
        {"game states",
         [&] {
             interstitial_->receiveGameState("game_end");
             interstitial_->gameEnd();
         },
         {},
         {}},
        {"showNativeAd landscape",
         [&] { rewarded_->showNativeAd(362, 175, harness_.stage()); },
         {"showAdOverlay"},
         {0.353515625, 175.0 / 600, 0.646484375, 425.0 / 600, 100, false}},
        {"showNativeAd portrait",
         [&] {
             // In portrait the divisors trade places, 600 for x and 1024 for y. The left edge
             // moves from 150 to 100 and the right edge is 500, so the box is 400 wide; its height
             // stays 250, from 387 to 637. The orientation is a static that other cases rely on,
             // so it is put back.
             hostbase::QVGameWrapperStatics::ORIENTATION = "portrait";
             rewarded_->showNativeAd(150, 387, harness_.stage());
             hostbase::QVGameWrapperStatics::ORIENTATION = "landscape";
         },
         {"showAdOverlay"},
         {100.0 / 600, 387.0 / 1024, 500.0 / 600, 637.0 / 1024, 100, false}},
        {"showNativeOverlayAd",
         [&] { rewarded_->showNativeOverlayAd(0.1, 0.2, 0.3, 0.4, true, false); },
         {"showAdOverlay"},
         {0.1, 0.2, 0.3, 0.4, 100, true}},
        {"showNextNativeAd", [&] { rewarded_->showNextNativeAd(); }, {"advanceAdOverlay"}, {}},
        {"removeNativeAd", [&] { rewarded_->removeNativeAd(); }, {"hideAdOverlay"}, {100}},
        {"showMoreGames", [&] { rewarded_->showMoreGames(); }, {"showMoreGames"}, {}},
        {"reportGameState",
         [&] { rewarded_->reportGameState("main_menu"); },
         {"enterGameScreen"},
         {"main_menu", true}},
        {"showCurrencyOffer",
         [&] { rewarded_->showCurrencyOffer(); },
         {"reportAchievement"},
         {"offer_wall"}},
        {"registerForNotifications",
         [&] { rewarded_->registerForNotifications(); },
         {"enablePushNotifications"},
         {}},
        {"changeMediabrixZone achievement",
         [&] { rewarded_->changeMediabrixZone("achievement", "T", "R", true, "z1"); },
         {"setSuccessAdsAutoMode", "setSuccessAdsVars"},
         {"mediabrix", "{ \"zone\": z1 } "}},
        {"changeMediabrixZone help",
         [&] { rewarded_->changeMediabrixZone("help", "T", "R", false, "\"z2\""); },
         {"setHelperAdsAutoMode", "setHelperAdsVars"},
         {"mediabrix", "{ \"zone\": \"z2\" } "}},
        {"changeMediabrixZone standard",
         [&] { rewarded_->changeMediabrixZone("standard", "T", "R", false, "z"); },
         {},
         {}},
        {"pause, resume, video results",
         [&] {
             rewarded_->pause();
             rewarded_->resume();
             rewarded_->videoSuccess();
             rewarded_->videoFail();
         },
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kestrom_->clearCalls();
        c.run();
        EXPECT_EQ(kestrom_->functions(), c.functions);
        // A case without calls has no last call to look at.
        if (!c.functions.empty()) expectArgs(lastCall().args, c.lastArgs);
    }
    EXPECT_TRUE(
        has("Reframed x1,y1:x2,y2 : 0.353515625,0.2916666666666667:0.646484375,"
            "0.7083333333333334"));
    EXPECT_TRUE(has("Original x,y: 100,387"));
    EXPECT_TRUE(has("RewardAdManagerKestrom::changeMediabrixZone - standard T R z false"));
    // The loop has not run since start(), so an advert that was shown has delivered no result yet.
    EXPECT_TRUE(messages_.empty());
}

TEST_F(ConnectorManagersTest, ResultsActOnTheKindTheirEventNames) {
    start("");
    struct Case {
        const char* name;
        std::function<void()> run;
        Strings messages;
    };
    // The cases share the managers and build on each other: the second repeats the first one's
    // achievement request while its grant is still set. A dismissal gives rewardVideoDismissed
    // after a grant and rewardVideoFail without one, while a failure gives rewardVideoFail even
    // after a grant.
    const Case cases[] = {
        {"a helper grant after an achievement request, then a neutral dismissal",
         [&] {
             rewarded_->isRewardedVideoAvailable("achievement", "t", "", "");
             rewarded_->requestRewardedVideo();
             status("onHelperRewardGranted");
             status("onNeutralRewardedAdDismissed");
         },
         {"rewardVideoComplete", "rewardVideoDismissed"}},
        {"a new request clears the grant",
         [&] {
             rewarded_->requestRewardedVideo();
             status("onSuccessRewardedAdDismissed");
         },
         {"rewardVideoFail"}},
        {"a failure after a grant",
         [&] {
             status("onSuccessRewardGranted");
             status("onHelperRewardedAdFailed");
         },
         {"rewardVideoComplete", "rewardVideoFail"}},
        {"interstitial results",
         [&] {
             status("onInterstitialAdsAvailable");
             status("onInterstitialAdDismissed");
             status("onInterstitialAdFailed");
         },
         {"interstitialDismissed", "interstitialFailed"}},
        {"readiness gives no message",
         [&] { status("onNeutralRewardedAdReady", "firstNeutral"); },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.clear();
        c.run();
        EXPECT_EQ(messages_, c.messages);
    }
    // The grant is counted as helper, the kind in the event's name, although an achievement was
    // requested.
    EXPECT_TRUE(has("TrackingManager: rewardComplete-kestrom-helper"));
    EXPECT_TRUE(has("TrackingManager: rewardDismissed-kestrom-achieve"));
}

TEST_F(ConnectorManagersTest, ReadinessByKindAndNeutralFilter) {
    start("");
    const auto plain = [&](const char* type) {
        return rewarded_->isRewardedVideoAvailable(type, "title", "replace", "replace");
    };
    const auto filtered = [&](const char* type, const char* filter) {
        return rewarded_->isRewardedVideoAvailableFiltered(type, filter);
    };
    EXPECT_FALSE(plain("achievement") || plain("help") || plain("standard"));
    // Each neutral filter has its own flag. The second alone does not make plain standard ready;
    // that follows firstNeutral, as does an empty filter.
    status("onNeutralRewardedAdReady", "secondNeutral");
    EXPECT_TRUE(filtered("standard", "secondNeutral"));
    EXPECT_FALSE(plain("standard"));
    status("onNeutralRewardedAdReady", "firstNeutral");
    status("onHelperRewardedAdReady");
    EXPECT_TRUE(plain("standard"));
    EXPECT_TRUE(filtered("standard", ""));
    EXPECT_TRUE(plain("help"));
    EXPECT_FALSE(plain("achievement"));
    EXPECT_FALSE(plain("coins"));
    // A filtered show of the second filter clears only its flag.
    rewarded_->requestRewardedVideoFiltered("standard", "secondNeutral");
    expectArgs(lastCall().args, {"neutral", "secondNeutral"});
    EXPECT_FALSE(filtered("standard", "secondNeutral"));
    EXPECT_TRUE(plain("standard"));
    // Withdraws the readiness that the helper event set above.
    status("onHelperRewardedAdUnavailable");
    EXPECT_FALSE(plain("help"));
}

TEST_F(ConnectorManagersTest, RequestFiltersAndNullTexts) {
    start("");
    struct Case {
        const char* name;
        std::function<void()> run;
        Strings functions;
        ValueList showArgs;
        const char* analytics;
    };
    // An empty filter becomes null for success ads but firstNeutral for neutral ones; the
    // analytics line says null in both cases. An unknown type such as coins makes no connector
    // call and still writes its line.
    const Case cases[] = {
        {"plain neutral",
         [&] {
             // requestRewardedVideo takes no type; it uses the one given to this call.
             rewarded_->isRewardedVideoAvailable("standard", "t", "", "");
             rewarded_->requestRewardedVideo();
         },
         {"getNeutralAdNetworkName", "doesNeutralAdProvideGUI", "showNeutralAd"},
         {"neutral", "firstNeutral"},
         "requestRewardedVideo-standard"},
        {"filtered success without a filter",
         [&] { rewarded_->requestRewardedVideoFiltered("achievement", ""); },
         {"getSuccessAdNetworkName", "doesSuccessAdProvideGUI", "showSuccessAd"},
         {"success", Value::null()},
         "requestRewardedVideoFiltered-achievement-null"},
        {"filtered neutral without a filter",
         [&] { rewarded_->requestRewardedVideoFiltered("standard", ""); },
         {"getNeutralAdNetworkName", "doesNeutralAdProvideGUI", "showNeutralAd"},
         {"neutral", "firstNeutral"},
         "requestRewardedVideoFiltered-standard-null"},
        {"filtered helper",
         [&] { rewarded_->requestRewardedVideoFiltered("help", "hint"); },
         {"getHelperAdNetworkName", "doesHelperAdProvideGUI", "showHelperAd"},
         {"helper", "hint"},
         "requestRewardedVideoFiltered-help-hint"},
        {"another type",
         [&] { rewarded_->requestRewardedVideoFiltered("coins", "x"); },
         {},
         {},
         "requestRewardedVideoFiltered-coins-x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kestrom_->clearCalls();
        c.run();
        EXPECT_EQ(kestrom_->functions(), c.functions);
        if (!c.functions.empty()) expectArgs(lastCall().args, c.showArgs);
        EXPECT_TRUE(has(std::string("TrackingManager: ") + c.analytics));
        // An advert left open would run into the next case; the advance delivers the events of
        // closing it.
        if (kestrom_->advertShowing()) kestrom_->closeAdvert();
        harness_.advance(0);
    }
    // The plain success request asks with a null filter for the network name.
    kestrom_->clearCalls();
    rewarded_->isRewardedVideoAvailable("achievement", "t", "", "");
    rewarded_->requestRewardedVideo();
    EXPECT_TRUE(kestrom_->calls().at(0).args.at(0).isNull());
}

TEST_F(ConnectorManagersTest, TheGamesOwnOptIn) {
    start("");
    std::vector<std::string> asked;
    rewarded_->supplyRewardUI([&](const std::string& type, const std::string& title) {
        asked.push_back(type + "," + title);
    });
    kestrom_->reply("getHelperAdNetworkName", "vungle");
    rewarded_->isRewardedVideoAvailable("help", "More hints", "", "");
    rewarded_->requestRewardedVideo();
    EXPECT_EQ(asked, Strings{"help,More hints"});
    EXPECT_EQ(kestrom_->functions(), (Strings{"getHelperAdNetworkName", "doesHelperAdProvideGUI",
                                              "getHelperAdNetworkName", "getHelperAdNetworkName"}));
    EXPECT_TRUE(has("TrackingManager: rewardStats-showCustomOptIn-help-vungle"));
    kestrom_->clearCalls();
    // A refusal makes no connector call, but the request can still be accepted: the call with true
    // below shows the helper advert, with null for the missing filter.
    rewarded_->customOptIn(false);
    EXPECT_TRUE(kestrom_->functions().empty());
    EXPECT_TRUE(has("rewardStats-customOptOut-vungle"));
    rewarded_->customOptIn(true);
    EXPECT_EQ(kestrom_->functions(), Strings{"showHelperAd"});
    expectArgs(lastCall().args, {"helper", Value::null()});
    kestrom_->closeAdvert();
    // A network with its own opt-in screens shows at once.
    kestrom_->reply("doesHelperAdProvideGUI", true);
    asked.clear();
    rewarded_->requestRewardedVideo();
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(kestrom_->functions().back(), "showHelperAd");
}

TEST_F(ConnectorManagersTest, CurrencyGrantsReachTheListener) {
    start("");
    std::vector<double> amounts;
    status("onVirtualCurrencyGranted", "5");  // no listener yet: the debug line only
    rewarded_->listenForCurrencyEvent([&](const Value& v) { amounts.push_back(v.toNumber()); });
    status("onVirtualCurrencyGranted", "25");
    // Text that is no number still reaches the listener, as 0.
    status("onVirtualCurrencyGranted", "coins");
    // The grant of 5 came before the listener and is not delivered later.
    EXPECT_EQ(amounts, (std::vector<double>{25, 0}));
    EXPECT_TRUE(has("RewardAdManagerKestrom::currencyGranted::5"));
}

TEST_F(ConnectorManagersTest, TheStandInDrawsAnAdvertThatItsCloseButtonEnds) {
    start("includeHelper,true");
    interstitial_->showAd("gameStart");
    ASSERT_TRUE(kestrom_->advertShowing());
    const auto close = harness_.find("kestromAdvert/close");
    ASSERT_TRUE(close);
    // Taps where the button is drawn, so its position and the pointer handling are tested too. The
    // result waits for the advance below.
    harness_.tap(runtime::testing::StageHarness::centreOf(*close));
    harness_.advance(0);
    EXPECT_FALSE(harness_.find("kestromAdvert"));
    EXPECT_EQ(messages_, Strings{"interstitialDismissed"});

    messages_.clear();
    rewarded_->isRewardedVideoAvailable("help", "t", "", "");
    rewarded_->requestRewardedVideo();
    // With no result set, closing counts as watched: the grant comes first and the dismissal
    // second.
    kestrom_->closeAdvert();
    harness_.advance(0);
    EXPECT_EQ(messages_, (Strings{"rewardVideoComplete", "rewardVideoDismissed"}));
    EXPECT_TRUE(rewarded_->isRewardedVideoAvailable("help", "t", "", ""));  // ready again

    messages_.clear();
    // With a failed result no advert stays open, and the failures arrive in the order of the two
    // requests.
    kestrom_->setRewardResult(DesktopKestrom::Result::Failed);
    kestrom_->setInterstitialResult(DesktopKestrom::Result::Failed);
    rewarded_->requestRewardedVideo();
    interstitial_->showAd("gameStart");
    harness_.advance(0);
    EXPECT_FALSE(kestrom_->advertShowing());
    EXPECT_EQ(messages_, (Strings{"rewardVideoFail", "interstitialFailed"}));

    rewarded_->showNativeOverlayAd(0.25, 0.25, 0.75, 0.75, false, false);
    const auto native = harness_.find("kestromNativeAd");
    ASSERT_TRUE(native);
    // A left edge of 0.25 on the 1024 wide stage is 256.
    EXPECT_DOUBLE_EQ(native->x(), 256);
    rewarded_->removeNativeAd();
    // Taken off the stage at once, with no advance of the loop.
    EXPECT_FALSE(harness_.find("kestromNativeAd"));
}

}  // namespace
}  // namespace ads
