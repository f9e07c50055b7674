/*
 * Checks how ad adapters join the interstitial and reward managers, and what they do with settings
 * and keys. The managers sit in process-wide statics, so a test puts its managers there before it
 * creates adapters. The fixture supplies a context and a stage, and clears the statics, the
 * settings, the application and the fake SDK after each test, since these outlive it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ads/InterstitialAdManager.h"
#include "ads/NullAdManagers.h"
#include "ads/RewardAdManager.h"
#include "ads/adapters/AdMobAd.h"
#include "ads/adapters/HualeAd.h"
#include "ads/adapters/MediaBrixAd.h"
#include "ads/adapters/MoPubPostitialAd.h"
#include "ads/adapters/VungleAd.h"
#include "ads/desktop/DesktopMediaBrix.h"
#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/settings/ALSettings.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/extensions/ExtensionRegistry.h"
#include "testing/FakeExtension.h"
#include "testing/StageHarness.h"

namespace ads {
namespace {

using hostbase::ALSettings;
using S = hostbase::QVGameWrapperStatics;

class AdManagersTest : public ::testing::Test {
  protected:
    AdManagersTest() {
        // The interstitial manager throws without a context, so one must be there before a test
        // makes it.
        S::ctx = hostbase::AppContext::desktopContext();
        desktop::installDesktopMediaBrix();
    }
    ~AdManagersTest() override {
        S::resetStatics();
        ALSettings::clear();
        runtime::NativeApplication::instance()->reset();
        (void)runtime::ExtensionRegistry::remove("com.adnetwork.vungle");
    }
    runtime::testing::StageHarness harness_;
};

TEST_F(AdManagersTest, InterstitialNeedsTheStoreContext) {
    S::ctx.reset();
    EXPECT_THROW(InterstitialAdManager(), std::logic_error);
}

TEST_F(AdManagersTest, AdaptersRegisterWithTheirManagers) {
    auto interstitial = std::make_shared<InterstitialAdManager>();
    auto reward = std::make_shared<RewardAdManager>();
    S::interstitialAdManager = interstitial;
    S::rewardAdManager = reward;
    // The fake takes the place of the SDK, so it has to be installed before VungleAd is created.
    auto vungleSdk = runtime::FakeExtension::install("com.adnetwork.vungle");
    hostbase::NativeExtension::closeAll();
    createAdapter<AdMobAd>();  // registers without its SDK
    createAdapter<VungleAd>();
    EXPECT_THROW(createAdapter<MoPubPostitialAd>(), std::runtime_error);  // no IQzone SDK
    createAdapter<MediaBrixAd>()->init();
    // The second registration's shuffle swaps the two.
    ASSERT_EQ(interstitial->adProviders().size(), 2u);
    // admob registered first and vungle second, so the swapped order puts vungle at 0. The adapter
    // that threw is in neither place.
    EXPECT_EQ(interstitial->adProviders()[0]->getName(), "vungle");
    EXPECT_EQ(interstitial->adProviders()[1]->getName(), "admob");
    ASSERT_EQ(reward->providers().size(), 2u);
    EXPECT_EQ(reward->providers()[1]->getName(), "mediabrix");
}

TEST_F(AdManagersTest, DoNothingManagersRefuseAdapters) {
    S::interstitialAdManager = std::make_shared<NullInterstitialAdManager>();
    S::rewardAdManager = std::make_shared<NullRewardAdManager>();
    // Installed so that a missing SDK is not what makes VungleAd throw.
    auto vungleSdk = runtime::FakeExtension::install("com.adnetwork.vungle");
    hostbase::NativeExtension::closeAll();
    EXPECT_THROW(createAdapter<AdMobAd>(), std::runtime_error);
    EXPECT_THROW(createAdapter<VungleAd>(), std::runtime_error);
}

TEST_F(AdManagersTest, MediaBrixAppIdFromEitherForm) {
    S::rewardAdManager = std::make_shared<RewardAdManager>();
    ALSettings::setSetting("mbr", "app-7");
    auto plain = createAdapter<MediaBrixAd>();
    plain->init();
    EXPECT_EQ(plain->appId(), "app-7");
    // The list form holds name,value pairs parted by semicolons, and the id is the value of appID,
    // here app-8. In the bare form above the whole setting is the id.
    ALSettings::setSetting("mbr", "mode,x;appID,app-8");
    auto listed = createAdapter<MediaBrixAd>();
    listed->init();
    EXPECT_EQ(listed->appId(), "app-8");
}

TEST_F(AdManagersTest, HualeTakesTheBackKey) {
    S::interstitialAdManager = std::make_shared<InterstitialAdManager>();
    const auto app = runtime::NativeApplication::instance();
    bool defaultRan = false;
    app->setDefaultBackAction([&] { defaultRan = true; });
    int laterListener = 0;
    // Created before laterListener is added, so the adapter hears the back key first. The checks
    // show that it stops the event there and also keeps the default action from running.
    auto huale = createAdapter<HualeAd>();
    app->addEventListener("keyDown", [&](runtime::Event&) { ++laterListener; });
    EXPECT_TRUE(app->notifyBackKey());
    EXPECT_EQ(huale->quitPrompts(), 1);
    EXPECT_EQ(laterListener, 0);
    EXPECT_FALSE(defaultRan);
    app->notifyKeyDown(65);  // other keys pass
    EXPECT_EQ(laterListener, 1);
}

}  // namespace
}  // namespace ads
