// The MediaBrix adapter over its SDK's desktop stand-in (its own screens, its zones, its
// retry timer) and the test rewarded provider, both through the own-mode rewarded manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/RewardAdManager.h"
#include "ads/adapters/MediaBrixAd.h"
#include "ads/adapters/TestRewardVideoAd.h"
#include "ads/desktop/DesktopMediaBrix.h"
#include "ads/desktop/TestAdvert.h"
#include "engagement/ActionManager.h"
#include "engagement/OverlayManager.h"
#include "hostapi/IGameHost.h"
#include "hostbase/GameHost.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/extensions/ExtensionRegistry.h"
#include "tests/ads/AdsFixture.h"
#include "tests/engagement/OverlayFixture.h"

namespace ads::testing {
namespace {

using hostbase::ALSettings;

struct RecordingHost : hostapi::IGameHost {
    explicit RecordingHost(Lines& m) : messages(m) {}
    void notifyGame(const std::string& m) override { messages.push_back(m); }
    void onOpenAppPurchasePage(const std::string&) override {}
    // Held by reference, so the list has to outlive the host. The fixtures swap the host out in
    // their destructor bodies, which run before their members are destroyed.
    Lines& messages;
};

class MediaBrixTest : public AdsFixture {
  protected:
    MediaBrixTest() {
        desktop::installDesktopMediaBrix();
        // The script lives outside the fixture, so an empty one clears whatever an earlier test
        // set.
        desktop::setMediaBrixScript({});
        previousHost_ = hostbase::setGameHost(std::make_shared<RecordingHost>(messages_));
        S::rewardAdManager = std::make_shared<RewardAdManager>();
    }
    // The adapter goes first, while the extension, the host and the application it works with are
    // still in place. Only then are the extensions closed, the host restored and the application
    // reset.
    ~MediaBrixTest() override {
        adapter_.reset();
        hostbase::NativeExtension::closeAll();
        hostbase::setGameHost(previousHost_);
        runtime::NativeApplication::instance()->reset();
    }
    // The cast is unchecked. It holds because the constructor and the cycle test store nothing but
    // a RewardAdManager here.
    RewardAdManager& manager() { return static_cast<RewardAdManager&>(*S::rewardAdManager); }
    // Setting and script are both in place before init, so the very first loads already follow
    // them, and the pump lets those loads answer. The returned reference is valid only while
    // adapter_ keeps this adapter.
    MediaBrixAd& start(const std::string& setting, desktop::MediaBrixScript script = {}) {
        ALSettings::setSetting("mbr", setting);
        desktop::setMediaBrixScript(script);
        adapter_ = createAdapter<MediaBrixAd>();
        adapter_->init();
        pumpFor(5);
        return *adapter_;
    }
    // Picks the tracking events out of the debug log in order and strips the prefix, so
    // "TrackingManager: rewardStats-mediabrix-fail" becomes "rewardStats-mediabrix-fail".
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        const std::string prefix = "TrackingManager: ";
        for (const auto& l : debugLines_)
            if (l.starts_with(prefix)) out.push_back(l.substr(prefix.size()));
        return out;
    }
    // Compares whole events, so a longer event that merely starts with the same text does not
    // count. It looks at everything since debugLines_ was last cleared, not just at the latest
    // step.
    bool tracked(const std::string& e) const {
        const auto all = events();
        return std::find(all.begin(), all.end(), e) != all.end();
    }
    // Empty when no advert is on screen, so the tests use it both to expect an advert and to
    // expect none.
    std::shared_ptr<runtime::DisplayObject> advert() {
        return harness_.find(std::string(desktop::TestAdvert::kNamePrefix) + "mediabrix");
    }
    // Taps the middle of the close button, converted from the button's own coordinates to global
    // ones: a 40 by 20 button is hit at its local point (20, 10). A failed ASSERT leaves only this
    // helper, and the calling test carries on.
    void closeAdvert() {
        const auto close = harness_.find(std::string(desktop::TestAdvert::kNamePrefix) +
                                         "mediabrix/" + desktop::TestAdvert::kCloseButtonName);
        ASSERT_TRUE(close);
        harness_.tap(close->localToGlobal({close->width() / 2, close->height() / 2}));
        pumpFor(5);
    }
    static std::string var(const std::string& zone, const std::string& key) {
        const auto vars = desktop::mediaBrixVars(zone);
        const auto found = vars.find(key);
        return found == vars.end() ? "<none>" : found->second.toString();
    }

    Lines messages_;
    std::shared_ptr<MediaBrixAd> adapter_;
    std::shared_ptr<hostapi::IGameHost> previousHost_;
};

TEST_F(MediaBrixTest, WithoutItsSdkTheAdapterIsNeverMade) {
    // The ASSERT proves that the extension was registered until now, so the throw below comes from
    // its removal.
    ASSERT_TRUE(runtime::ExtensionRegistry::remove("com.adnetwork.mediabrix"));
    EXPECT_THROW(createAdapter<MediaBrixAd>(), std::runtime_error);
    EXPECT_TRUE(manager().providers().empty());
}

// Each setting form loads its zones after the started notice; each video type asks its
// zone, and a whole cycle runs on the network's own screens, the game told by the adapter.
TEST_F(MediaBrixTest, AVideoCycleRunsThroughItsOwnScreens) {
    // A plain setting is the app id itself and loads the rewards zone alone. The
    // "key,value;key,value" form names the id and a mode: "both" loads the two zones, "rescue"
    // only the rescue zone. The same type can therefore end in different zones: "replace" shows
    // Android_Rewards with "app-7" but Android_Rescue in rescue mode.
    const struct Case {
        const char* setting;
        const char* type;
        bool rewards;  // the SDK confirms the reward before the close
        std::vector<std::string> loads;
        const char* zone;  // the zone shown
        const char* message;
        const char* closeEvent;
    } cases[] = {
        {"app-7",
         "achievement",
         true,
         {"load Android_Rewards"},
         "Android_Rewards",
         "rewardVideoComplete",
         "rewardSuccess-mediabrix"},
        {"app-7",
         "replace",
         false,
         {"load Android_Rewards"},
         "Android_Rewards",
         "rewardVideoFail",
         "rewardDeclined-mediabrix"},
        {"appID,app-8;mode,both",
         "help",
         true,
         {"load Android_Rewards", "load Android_Rescue"},
         "Android_Rescue",
         "rewardVideoComplete",
         "rescueViewSuccess-mediabrix"},
        {"appID,app-8;mode,both",
         "both",
         true,
         {"load Android_Rewards", "load Android_Rescue"},
         "Android_Rewards",
         "rewardVideoComplete",
         "rewardSuccess-mediabrix"},
        {"appID,app-8;mode,rescue",
         "replace",
         false,
         {"load Android_Rescue"},
         "Android_Rescue",
         "rewardVideoFail",
         "rescueViewdDeclined-mediabrix"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " " + c.type);
        // A fresh manager for each row, so no provider of an earlier row can answer the
        // availability check.
        S::rewardAdManager = std::make_shared<RewardAdManager>();
        messages_.clear();
        debugLines_.clear();
        auto& mb = start(c.setting, {.unavailable = false, .rewards = c.rewards});
        EXPECT_EQ(mb.appId(), std::string(c.setting).starts_with("app-7") ? "app-7" : "app-8");
        auto calls = desktop::mediaBrixCalls();
        // Guards the indexing and the iterator range below. A row with two loads needs at least
        // three calls: "initialize" at 0 and the loads at 1 and 2.
        ASSERT_GE(calls.size(), 1 + c.loads.size());
        EXPECT_EQ(calls[0], "initialize");
        EXPECT_EQ(std::vector(calls.begin() + 1, calls.begin() + 1 + c.loads.size()), c.loads);
        EXPECT_TRUE(tracked("loadingRewardAd-mediabrix"));

        ASSERT_TRUE(manager().isRewardedVideoAvailable(c.type, "replace", "replace", "replace"));
        // This is why no opt-in, success or failure dialog of the host is expected further down.
        EXPECT_TRUE(mb.includesRewardUI());
        manager().requestRewardedVideo();
        pumpFor(5);
        // No host dialog: the network's own advert shows at once.
        EXPECT_FALSE(manager().dialogs().showing(RewardDialogs::OptIn));
        EXPECT_EQ(desktop::mediaBrixCalls().back(), std::string("show ") + c.zone);
        ASSERT_TRUE(advert());
        // The game hears nothing while the advert is open, even in the rows where the reward is
        // confirmed before the close.
        EXPECT_TRUE(messages_.empty());
        closeAdvert();
        EXPECT_FALSE(advert());
        // Compares the whole list, so a result reported twice would fail as well.
        EXPECT_EQ(messages_, Lines{c.message});
        EXPECT_TRUE(tracked(c.closeEvent));
        // The zone loads again after every close, and no host overlay shows.
        EXPECT_EQ(desktop::mediaBrixCalls().back(), std::string("load ") + c.zone);
        EXPECT_FALSE(manager().dialogs().showing(RewardDialogs::Success));
        EXPECT_FALSE(manager().dialogs().showing(RewardDialogs::Failure));
        // Same order as in the destructor, repeated here because every row starts its own adapter.
        // Clearing the settings keeps this row's app id and mode out of the next one.
        adapter_.reset();
        hostbase::NativeExtension::closeAll();
        ALSettings::clear();
    }
}

TEST_F(MediaBrixTest, AnUnsupportedTypeGoesOnToTheNextProvider) {
    auto& mb = start("app-7");
    // Asked of the adapter directly, so the refusal is its own and not the manager's verdict over
    // its providers.
    EXPECT_FALSE(mb.isRewardedVideoAvailable("standard", "replace", "replace", "replace"));
    EXPECT_TRUE(tracked("rewardStats-mediabrix-fail-unsupported-type: standard"));
    EXPECT_TRUE(manager().isRewardedVideoAvailable("achievement", "replace", "replace", "x"));
    // The rescue zone was never loaded in rewards mode.
    EXPECT_FALSE(manager().isRewardedVideoAvailable("help", "replace", "replace", "x"));
    // The unsupported-type event tracked above cannot satisfy this, since tracked() compares the
    // full text.
    EXPECT_TRUE(tracked("rewardStats-mediabrix-fail"));
}

// The game is never left waiting: a show that finds its zone not ready, or a type that no
// zone serves, answers "rewardVideoFail" at once.
TEST_F(MediaBrixTest, AShowThatFindsNothingReadyFailsAtOnce) {
    // With "app-7" only the rewards zone is loaded. "help" therefore meets an unloaded zone,
    // "standard" has no zone at all, and "achievement" fails only on its second show, after the
    // first has used up the loaded video.
    const struct {
        const char* type;
        bool showTwice;
    } cases[] = {{"help", false}, {"standard", false}, {"achievement", true}};
    auto& mb = start("app-7");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        messages_.clear();
        (void)mb.isRewardedVideoAvailable(c.type, "replace", "replace", "replace");
        if (c.showTwice) mb.showRewardedVideo();  // takes the ready video
        mb.showRewardedVideo();
        // In the "achievement" row the first advert is still open and has reported nothing yet, so
        // the single message belongs to the second show.
        EXPECT_EQ(messages_, Lines{"rewardVideoFail"});
        // Closed only after the check, because closing sends a message of its own.
        if (c.showTwice) closeAdvert();
    }
    EXPECT_TRUE(std::find(debugLines_.begin(), debugLines_.end(),
                          "MediaBrix :Android_Rescue:Is Not Ready") != debugLines_.end());
}

// The SDK receives the texts when a zone loads. A check changes only the adapter's own copy, so a
// video that is already loaded keeps its old texts, and the new ones go out with the load that
// follows the close.
TEST_F(MediaBrixTest, TheTextsOfACheckReachTheSdkWithTheNextLoad) {
    auto& mb = start("app-7");
    EXPECT_EQ(var("Android_Rewards", "title"), "Level Complete!");
    EXPECT_EQ(var("Android_Rewards", "rewardText"), "Unlock Next Level For Free!");
    EXPECT_EQ(var("Android_Rewards", "useMBbutton"), "true");
    ASSERT_TRUE(mb.isRewardedVideoAvailable("achievement", "Free hint", "One hint", "x"));
    EXPECT_EQ(mb.rewardsVars().at("title").toString(), "Free hint");
    EXPECT_EQ(var("Android_Rewards", "title"), "Level Complete!");  // loaded already
    mb.showRewardedVideo();
    closeAdvert();
    EXPECT_EQ(var("Android_Rewards", "title"), "Free hint");
    // The first text of the check fills both title and achievementText, the second fills
    // rewardText.
    EXPECT_EQ(var("Android_Rewards", "achievementText"), "Free hint");
    EXPECT_EQ(var("Android_Rewards", "rewardText"), "One hint");
}

TEST_F(MediaBrixTest, AnUnavailableRewardsZoneIsCheckedAgainAfterTwoMinutes) {
    auto& mb = start("app-7", {.unavailable = true, .rewards = true});
    EXPECT_TRUE(tracked("Android_Rewards-Unavailable-mediabrix"));
    ASSERT_TRUE(mb.retryRunning());
    // Reads the recorded calls afresh each time it is invoked, so one lambda serves before and
    // after the clock moves.
    const auto loads = [] {
        const auto& c = desktop::mediaBrixCalls();
        return std::count(c.begin(), c.end(), "load Android_Rewards");
    };
    EXPECT_EQ(loads(), 1);
    // Stops one millisecond short of the delay, so the unchanged count shows that the retry does
    // not come early.
    harness_.advance(MediaBrixAd::kRetryDelayMs - 1);
    EXPECT_EQ(loads(), 1);
    // Changed before the timer fires, so that the recheck finds a video and the retry can end.
    desktop::setMediaBrixScript({});
    harness_.advance(1);
    pumpFor(5);
    EXPECT_TRUE(tracked("mediaBrixRecheckFromTimer"));
    EXPECT_EQ(desktop::mediaBrixCalls().back(), "load Android_Rewards");
    EXPECT_FALSE(mb.retryRunning());
    EXPECT_TRUE(mb.isRewardedVideoAvailable("achievement", "replace", "replace", "x"));
}

// The retry would be due after 120000 ms. Here 60000 pass before the deactivation and 100000
// during it, so a timer left running would have fired, and one merely paused would have only 60000
// left. Staying silent until a full delay after activation rules out both.
TEST_F(MediaBrixTest, DeactivationStopsTheRetryAndActivationStartsItAfresh) {
    auto& mb = start("app-7", {.unavailable = true, .rewards = true});
    harness_.advance(60000);
    const auto app = runtime::NativeApplication::instance();
    app->notifyDeactivate();
    pumpFor(1);
    EXPECT_FALSE(mb.retryRunning());
    harness_.advance(100000);
    app->notifyActivate();
    pumpFor(1);
    ASSERT_TRUE(mb.retryRunning());
    harness_.advance(MediaBrixAd::kRetryDelayMs - 10);
    EXPECT_FALSE(tracked("mediaBrixRecheckFromTimer"));
    harness_.advance(10);
    EXPECT_TRUE(tracked("mediaBrixRecheckFromTimer"));
    app->exit();
    const auto& calls = desktop::mediaBrixCalls();
    // Checks only that each call was made, not the order. "destroy" is expected from the exit just
    // above.
    for (const char* call : {"pause", "resume", "destroy"})
        EXPECT_NE(std::find(calls.begin(), calls.end(), call), calls.end()) << call;
}

// The test provider: always ready, last in the order; its "video" is the overlays of its
// location, whose actions report the result.
class TestRewardVideoAdTest : public engagement::testing::OverlayFixture {
  protected:
    TestRewardVideoAdTest() {
        previousHost_ = hostbase::setGameHost(std::make_shared<RecordingHost>(messages_));
        S::rewardAdManager = std::make_shared<RewardAdManager>();
    }
    // The overlay manager keeps its overlays in static state, so a pack registered here would
    // otherwise reach the next test.
    ~TestRewardVideoAdTest() override {
        engagement::OverlayManager::resetForTests();
        hostbase::setGameHost(previousHost_);
    }
    Lines messages_;
    std::shared_ptr<hostapi::IGameHost> previousHost_;
};

// Follows the path of a provider without its own reward UI: availability, request, opt-in,
// overlay, and finally the action that reports the result.
TEST_F(TestRewardVideoAdTest, ItsVideoIsTheOverlayOfItsLocation) {
    // The visibleOn value ties the pack to the location that this provider shows, which is how the
    // overlay comes to stand in for a video.
    overlayPack("rvtest",
                "<promotion><config visibleOn=\"rewardedVideoTesting\"/>"
                "<menu id=\"root\"><item type=\"static\" medium=\"rectFilled\" "
                "width=\"450\" height=\"135\"/></menu></promotion>");
    engagement::OverlayManager::registerOverlay("rvtest");
    settle();
    auto& manager = static_cast<RewardAdManager&>(*S::rewardAdManager);
    const auto provider = createAdapter<TestRewardVideoAd>();
    EXPECT_EQ(provider->getName(), "testRewardVideoAd");
    EXPECT_TRUE(provider->supportsRewardedVideo());
    EXPECT_FALSE(provider->includesRewardUI());
    for (const char* type : {"achievement", "standard", "anything"})
        EXPECT_TRUE(manager.isRewardedVideoAvailable(type, "replace", "replace", "replace"));
    // An empty callback takes the place of the reward UI, so the manager waits until customOptIn
    // gives the player's answer.
    manager.supplyRewardUI([](const std::string&, const std::string&) {});
    manager.requestRewardedVideo();
    // Index 0 is the pack registered above. The request alone must not show it.
    EXPECT_FALSE(engagement::OverlayManager::overlays()[0]->shown());
    manager.customOptIn(true);
    settle();
    EXPECT_TRUE(engagement::OverlayManager::overlays()[0]->shown());
    // Showing the overlay is not yet a result. The game is told only once the action below runs.
    EXPECT_TRUE(messages_.empty());
    engagement::ActionManager::doAction("rewardedVideoSuccess");
    EXPECT_EQ(messages_, Lines{"rewardVideoComplete"});
}

}  // namespace
}  // namespace ads::testing
