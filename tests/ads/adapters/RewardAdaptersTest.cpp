// The rewarded adapters over their networks' desktop stand-ins and over scripted SDKs: start-up
// and registration, a watched video, a failing network, the interstitials of Vungle and
// AppLovin, the advertising id and user ids, HyprMX's re-preparation timers and each SDK's
// outcome rules at their edges.
#include <gtest/gtest.h>

#include <functional>

#include "ads/NullAdManagers.h"
#include "ads/adapters/AdColonyAd.h"
#include "ads/adapters/ApplovinAd.h"
#include "ads/adapters/HyprMX.h"
#include "ads/adapters/SupersonicAd.h"
#include "ads/adapters/VungleAd.h"
#include "ads/desktop/DesktopAdNetworks.h"
#include "ads/desktop/TestAdvert.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/extensions/ExtensionRegistry.h"
#include "services/JUTO.h"
#include "testing/FakeExtension.h"
#include "tests/ads/AdsFixture.h"

namespace ads::testing {
namespace {

using hostbase::ALSettings;
using runtime::FakeExtension;

// Keeps the registrations and counts the results and backup requests that reach it.
struct RecordingRewardManager : NullRewardAdManager {
    // Keeps a shared reference, so a registered adapter stays alive until this manager is
    // replaced, even after the test's own pointer is gone.
    void includeAdProvider(std::shared_ptr<hostapi::IAdProvider> p) override {
        providers.push_back(std::move(p));
    }
    // Successes and failures are counted apart and nothing is filtered, so a video that reports
    // twice shows up as a sum of two.
    void videoSuccess() override { ++successes; }
    void videoFail() override { ++failures; }

    // In order of registration. The tests check both the size and that the first entry is the
    // adapter they made.
    std::vector<std::shared_ptr<hostapi::IAdProvider>> providers;
    int successes = 0;
    int failures = 0;
};

// The interstitial side of the same idea. It shows whether an adapter also registers for
// interstitials and how often it asks for a backup, without starting one.
struct RecordingInterstitialManager : NullInterstitialAdManager {
    void includeAdProvider(std::shared_ptr<hostapi::IAdProvider> p) override {
        providers.push_back(std::move(p));
    }
    void showBackupAd() override { ++backups; }
    std::vector<std::shared_ptr<hostapi::IAdProvider>> providers;
    int backups = 0;
};

// The managers held here are the same objects as the global ones in S, so what an adapter reports
// through S can be read directly from the fixture.
class RewardAdaptersTest : public AdsFixture {
  protected:
    RewardAdaptersTest() {
        desktop::installDesktopAdNetworks();
        // JUTO is scripted with a fixed device id and package name. The user id tests rely on both
        // values, which turn up there as "air.com.quillvane.pack::dev-1".
        juto_ = FakeExtension::install(services::JUTO::kExtensionId);
        juto_->reply("getJUTO", runtime::Value("dev-1"));
        juto_->reply("getPackageName", runtime::Value("air.com.quillvane.pack"));
        // Comes after both installs, so whatever a test opens later is one of the extensions just
        // put in place.
        hostbase::NativeExtension::closeAll();
        desktop::clearNetworkFailures();
        desktop::clearAdvertsShown();
        freshManagers();
    }
    ~RewardAdaptersTest() override {
        desktop::clearNetworkFailures();
        desktop::clearAdvertsShown();
        runtime::NativeApplication::instance()->reset();
    }
    // Starts the counters at zero by replacing both managers. It has to run before an adapter is
    // created, because adapters register while they start and would otherwise end up in the old
    // manager.
    void freshManagers() {
        reward_ = std::make_shared<RecordingRewardManager>();
        interstitial_ = std::make_shared<RecordingInterstitialManager>();
        S::rewardAdManager = reward_;
        S::interstitialAdManager = interstitial_;
    }
    // A scripted SDK in place of the stand-in.
    std::shared_ptr<FakeExtension> fake(const std::string& id) {
        // Closing covers all extensions and not just this one, so call this before the adapter is
        // created. An adapter made earlier would be left with a closed extension.
        auto f = FakeExtension::install(id);
        hostbase::NativeExtension::closeAll();
        return f;
    }
    std::shared_ptr<desktop::TestAdvert> advert(const std::string& title) {
        return harness_.findAs<desktop::TestAdvert>(desktop::TestAdvert::kNamePrefix + title);
    }
    // Taps the middle of the close button and then lets the resulting statuses arrive. A failed
    // ASSERT in here returns from this helper only, so the calling test carries on with its own
    // checks.
    void closeAdvert(const std::string& title) {
        const auto close = harness_.find(std::string(desktop::TestAdvert::kNamePrefix) + title +
                                         "/" + desktop::TestAdvert::kCloseButtonName);
        ASSERT_TRUE(close);
        harness_.tap(close->localToGlobal({close->width() / 2, close->height() / 2}));
        pumpFor(20);
    }
    ::testing::AssertionResult inOrder(const Lines& expected) const {
        // Index of the next line to find. It moves forward only, so a line that was logged too
        // early does not count, and an empty expectation succeeds at once.
        std::size_t at = 0;
        for (const auto& line : debugLines_)
            if (at < expected.size() && line == expected[at]) ++at;
        if (at == expected.size()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "missing \"" << expected[at] << "\"";
    }
    // The same query with fixed arguments for all adapters. It is not silent: some adapters log
    // their answer, and several lists of shown lines begin with that line.
    bool ready(hostapi::IAdProvider& a) {
        return a.isRewardedVideoAvailable("replace", "", "", "");
    }

    std::shared_ptr<FakeExtension> juto_;
    std::shared_ptr<RecordingRewardManager> reward_;
    std::shared_ptr<RecordingInterstitialManager> interstitial_;
};

// One row per rewarded network, shared by the test of a watched video and the test of a failing
// network.
struct RewardCase {
    const char* name;
    // One pair is enough for each of these networks. Where several values are needed they are
    // packed into the text as name,value pairs separated by semicolons, as in
    // "appID,app1;rewardZone,vz1".
    std::pair<std::string, std::string> setting;
    std::function<std::shared_ptr<AdNetworkAdapter>()> make;
    // Serves three purposes: the network to set failing, the name recorded for a shown advert, and
    // the advert's title.
    const char* sdk;
    // True for Vungle and AppLovin, which are expected in the interstitial manager as well as in
    // the reward manager.
    bool interstitialToo;
    Lines startLines;
    Lines shownLines;
    Lines closedLines;
    int failuresWhenFailing;  // results of one show on a failing network
};

// The start lines of HyprMX and Supersonic include fetching an advertising id before the SDK is
// initialised. The other three start without one.
const std::vector<RewardCase>& rewardCases() {
    static const std::vector<RewardCase> cases = {
        {"AdColony",
         {"adc", "appID,app1;rewardZone,vz1"},
         [] { return createAdapter<AdColonyAd>(); },
         "adcolony",
         false,
         {"Created Ad Provider:adcolony", "Creating AdColony Manager",
          "Adcolony Configure complete.  Using appID:app1 and zoneID:vz1"},
         {"AdColony isRewardVideoAvailable:true", "AdColony: onVideoStarted VideoStarted"},
         {"AdColony: onV4VCReward V4VCReward|true|coins|10"},
         0},
        {"HyprMX",
         {"hyp", "distributorId,d1;propertyId,p1"},
         [] { return createAdapter<HyprMX>(); },
         "hyprmx",
         false,
         {"Creating HyprMX Manager", "HyprMX Manager - get the Ad Id",
          "HyprMX Manager - using Id from Google", "HyprMX Configure complete.  Using d: d1 p: p1",
          "TrackingManager: startupCheck-hyprmx", "pollRewardReady-hyprmx",
          "HyprMX Manager - init complete", "onOffersAvailable-hyprmx"},
         {"HyprMX isRewardVideoAvailable: true", "TrackingManager: showingRewardVideo-hyprmx"},
         {"TrackingManager: rewardComplete-hyprmx", "HyprMX: Reward successfully completed!",
          "pollRewardReady-hyprmx"},
         0},
        {"Supersonic",
         {"ssa", "applicationKey,SS-KEY;currencyCount,1;currencyType,coins"},
         [] { return createAdapter<SupersonicAd>(); },
         "supersonic",
         false,
         {"Creating Supersonic Manager", "Supersonic Manager(********) - get the Ad Id",
          "Supersonic Manager - using Id from Google",
          "Supersonic Init - ******** / desktop-advertising-id", "onOffersAvailable-supersonic",
          "offerCount-1"},
         {"TrackingManager: showingRewardVideo-supersonic"},
         {"TrackingManager: rewardComplete-supersonic", "rewardComplete-supersonic (10 coins)"},
         0},
        {"Vungle",
         {"vun", "vg-app"},
         [] { return createAdapter<VungleAd>(); },
         "vungle",
         true,
         {"Created Ad Provider:vungle", "Vungle Initialized:vg-app"},
         {"Vungle isRewardVideoAvailable:true", "Calling rewarded vungle video",
          "Vungle onAdStarted"},
         {"Vungle on Ad Finished:false", "Vungle Ad Complete.  Was it rewarded:true",
          "Calculating Length", "Watched:30", "Length:30", "watched30 of 30 second video.",
          "reward success"},
         1},
        {"AppLovin",
         {"lov", "1"},
         [] { return createAdapter<ApplovinAd>(); },
         "applovin",
         true,
         {"Creating Applovin Ad", "Applovin Preloading Reward Ad",
          "AppLovin adLoadEvent with adType:REWARD", "AppLovin was succesful"},
         {"TrackingManager: isRewardVideoAvailable-applovin",
          "AppLovin isRewardedVideoAvailable?  Returning:true"},
         {},
         1},
    };
    return cases;
}

// Follows one video from start-up to the reward. The result must arrive when the advert is closed:
// the sum of results is still 0 while it is on display and one success afterwards.
TEST_F(RewardAdaptersTest, EachAdapterPlaysItsNetworksVideoToTheReward) {
    for (const auto& c : rewardCases()) {
        SCOPED_TRACE(c.name);
        ALSettings::clear();
        ALSettings::setSetting(c.setting.first, c.setting.second);
        debugLines_.clear();
        desktop::clearAdvertsShown();
        // New managers for each row, so the counts of 1 and 0 below are this row's own and not
        // running totals.
        freshManagers();
        auto adapter = c.make();
        pumpFor(20);
        EXPECT_TRUE(inOrder(c.startLines));
        ASSERT_EQ(reward_->providers.size(), 1u);
        EXPECT_EQ(reward_->providers[0], adapter);
        EXPECT_EQ(interstitial_->providers.size(), c.interstitialToo ? 1u : 0u);
        EXPECT_TRUE(adapter->supportsRewardedVideo());
        EXPECT_FALSE(adapter->includesRewardUI());

        // Needed for more than the answer, since the availability line that some rows expect among
        // the shown lines is written by this query.
        ASSERT_TRUE(ready(*adapter));
        adapter->showRewardedVideo();
        pumpFor(20);
        EXPECT_TRUE(inOrder(c.shownLines));
        EXPECT_EQ(desktop::advertsShown(), Lines{c.sdk});
        ASSERT_TRUE(advert(c.sdk));
        // Adding both counters catches a result of either kind that comes too early.
        EXPECT_EQ(reward_->successes + reward_->failures, 0);
        closeAdvert(c.sdk);
        EXPECT_FALSE(advert(c.sdk));
        EXPECT_TRUE(inOrder(c.closedLines));
        EXPECT_EQ(reward_->successes, 1);
        EXPECT_EQ(reward_->failures, 0);
        // A rewarded video must not touch the interstitial side, not even for the adapters
        // registered there too.
        EXPECT_EQ(interstitial_->backups, 0);
        hostbase::NativeExtension::closeAll();
    }
    EXPECT_FALSE(anywhere("SS-KEY"));
    EXPECT_FALSE(anywhere(ApplovinAd::sdkKey()));
}

// A failing network has no video ready; a show anyway reports a failure only where the SDK
// or the adapter does (Vungle itself, AppLovin's SDK), else nothing.
TEST_F(RewardAdaptersTest, AFailingNetworkHasNoVideoAndShowsNothing) {
    for (const auto& c : rewardCases()) {
        SCOPED_TRACE(c.name);
        ALSettings::clear();
        ALSettings::setSetting(c.setting.first, c.setting.second);
        desktop::clearNetworkFailures();
        desktop::clearAdvertsShown();
        // Set before the adapter is made, so the network already fails while the adapter loads its
        // first video.
        desktop::setNetworkFailing(c.sdk, true);
        freshManagers();
        auto adapter = c.make();
        pumpFor(20);
        EXPECT_FALSE(ready(*adapter));
        // Shown although no video is ready, to see what the adapter does when a caller ignores the
        // answer.
        adapter->showRewardedVideo();
        pumpFor(20);
        EXPECT_FALSE(advert(c.sdk));
        EXPECT_TRUE(desktop::advertsShown().empty());
        EXPECT_EQ(reward_->successes, 0);
        EXPECT_EQ(reward_->failures, c.failuresWhenFailing);
        // A failed rewarded show must not turn into a request for a backup interstitial.
        EXPECT_EQ(interstitial_->backups, 0);
        hostbase::NativeExtension::closeAll();
    }
    // The debug lines are not cleared between rows here, so the messages of all the networks can
    // be checked together after the loop.
    EXPECT_TRUE(debugHas("HyprMX reward video not available"));
    EXPECT_TRUE(debugHas("onNoOffersAvailable-hyprmx"));
    EXPECT_TRUE(debugHas("AdColony reward video not available"));
    EXPECT_TRUE(debugHas("showAttemptFail-supersonic"));
    EXPECT_TRUE(debugHas("errorDetails-no fill"));
    EXPECT_TRUE(debugHas("No rewarded videos are available."));
    EXPECT_TRUE(debugHas("AppLovin Ad Failed, reward rejected by server"));
}

// Each adapter is used twice: first its interstitial is shown and closed, then its network is set
// failing and the same adapter is asked again. This also covers a failure that begins after a
// successful show.
TEST_F(RewardAdaptersTest, VungleAndApplovinShowInterstitialsAndHandOverWhenTheyFail) {
    struct Case {
        const char* name;
        std::pair<std::string, std::string> setting;
        std::function<std::shared_ptr<AdNetworkAdapter>()> make;
        const char* sdk;
        Lines closedLines;
        Lines failedLines;
    };
    const std::vector<Case> cases = {
        {"Vungle",
         {"vun", "vg-app"},
         [] { return createAdapter<VungleAd>(); },
         "vungle",
         {"Displaying interstitial ad...", "Vungle Ad Complete.  Was it rewarded:false"},
         {"Showing ad in location:level using provider:vungle",
          "No Ad available from Vungle.  Showing backup."}},
        {"AppLovin",
         {"lov", "1"},
         [] { return createAdapter<ApplovinAd>(); },
         "applovin",
         {"Showing ad in location:level using provider:applovin", "AppLovin was succesful"},
         {"Showing ad in location:level using provider:applovin",
          "AppLovin adLoadEvent with adType:REGULAR", "AppLovin Ad Failed, no fill."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ALSettings::clear();
        ALSettings::setSetting(c.setting.first, c.setting.second);
        debugLines_.clear();
        desktop::clearNetworkFailures();
        desktop::clearAdvertsShown();
        freshManagers();
        auto adapter = c.make();
        pumpFor(20);
        // Called on the adapter itself, since the recording manager does not start shows.
        adapter->showAd("level");
        pumpFor(20);
        EXPECT_EQ(desktop::advertsShown(), Lines{c.sdk});
        closeAdvert(c.sdk);
        EXPECT_FALSE(advert(c.sdk));
        EXPECT_TRUE(inOrder(c.closedLines));
        // The interstitial's end is no rewarded result.
        EXPECT_EQ(reward_->successes + reward_->failures, 0);
        EXPECT_EQ(interstitial_->backups, 0);

        // Both shows log the line with the location, so the lines of the first one have to go
        // before the failed lines are matched.
        debugLines_.clear();
        desktop::setNetworkFailing(c.sdk, true);
        adapter->showAd("level");
        pumpFor(20);
        // Exactly one hand-over for the failed show, counted from the 0 checked just before.
        EXPECT_EQ(interstitial_->backups, 1);
        EXPECT_TRUE(inOrder(c.failedLines));
        // The list of shown adverts was not cleared between the two shows, so the single entry is
        // the advert of the first.
        EXPECT_EQ(desktop::advertsShown().size(), 1u);
        hostbase::NativeExtension::closeAll();
    }
}

// Without an advertising id they stay unregistered; the first answer forms the user id, a
// later one changes nothing.
TEST_F(RewardAdaptersTest, HyprmxAndSupersonicRegisterOnceTheAdvertisingIdIsKnown) {
    struct Case {
        const char* name;
        std::pair<std::string, std::string> setting;
        std::function<std::shared_ptr<AdNetworkAdapter>()> make;
        const char* sdkId;
        // The SDK function that receives the user id, with the position of that argument in the
        // next field: 0 for HyprMX and 1 for Supersonic.
        const char* userIdCall;
        int userIdArg;
    };
    const std::vector<Case> cases = {
        {"HyprMX",
         {"hyp", "distributorId,d1;propertyId,p1"},
         [] { return createAdapter<HyprMX>(); },
         HyprMXExtension::kExtensionId,
         "overrideFunctionKey",
         0},
        {"Supersonic",
         {"ssa", "applicationKey,k;currencyCount,1;currencyType,coins"},
         [] { return createAdapter<SupersonicAd>(); },
         "com.adnetwork.supersonic",
         "initRewardedVideo",
         1},
    };
    // Pairs of an advertising id and the user id it must lead to. "gaid-42" is used as it is,
    // while "limited" falls back to the package name and device id from JUTO, joined by "::".
    const std::vector<std::pair<std::string, std::string>> ids = {
        {"gaid-42", "gaid-42"},
        {"limited", "air.com.quillvane.pack::dev-1"},
        {"", "air.com.quillvane.pack::dev-1"},
    };
    for (const auto& c : cases) {
        for (const auto& [advertisingId, userId] : ids) {
            SCOPED_TRACE(std::string(c.name) + " " + advertisingId);
            ALSettings::clear();
            ALSettings::setSetting(c.setting.first, c.setting.second);
            // The advertising id comes from the AdMob extension. The scripted one answers nothing
            // by itself, which keeps the adapter waiting until the test injects the id. New fakes
            // in each pass also start the call counts at zero.
            auto admob = fake("com.adnetwork.admob");
            auto sdk = fake(c.sdkId);
            freshManagers();
            auto adapter = c.make();
            pumpFor(20);
            EXPECT_EQ(admob->callCount("loadSystemAdId"), 1);
            // The id has been asked for but not answered, so the adapter exists without being
            // registered or offering rewarded videos.
            EXPECT_TRUE(reward_->providers.empty());
            EXPECT_FALSE(adapter->supportsRewardedVideo());

            admob->injectStatus("SYSTEM_AD_ID_LOADED", advertisingId);
            pumpFor(20);
            ASSERT_EQ(reward_->providers.size(), 1u);
            EXPECT_TRUE(adapter->supportsRewardedVideo());
            ASSERT_EQ(sdk->callCount(c.userIdCall), 1);
            // Searches the recorded calls for the one that carries the user id. The ASSERT above
            // guarantees a match, without which this loop would check nothing and still pass.
            for (const auto& call : sdk->calls()) {
                if (call.function == c.userIdCall) {
                    EXPECT_EQ(call.args.at(c.userIdArg).toString(), userId);
                }
            }

            // A second answer must neither register the adapter again nor initialise the SDK with
            // another user.
            admob->injectStatus("SYSTEM_AD_ID_LOADED", "gaid-other");
            pumpFor(20);
            EXPECT_EQ(reward_->providers.size(), 1u);
            EXPECT_EQ(sdk->callCount(c.userIdCall), 1);
        }
    }
}

// A missing extension has to stop creation with an exception, and early enough that no half-built
// adapter reaches either manager.
TEST_F(RewardAdaptersTest, WithoutTheirSdksTheAdaptersAreNotCreated) {
    for (const char* id : {"com.adnetwork.adcolony", "com.vyk.HyprMX", "com.adnetwork.vungle",
                           "com.adnetwork.applovin", "com.adnetwork.supersonic"})
        (void)runtime::ExtensionRegistry::remove(id);
    // An extension that is still open could hide its removal, so all are closed before the
    // adapters are tried.
    hostbase::NativeExtension::closeAll();
    EXPECT_THROW(createAdapter<AdColonyAd>(), std::runtime_error);
    EXPECT_THROW(createAdapter<HyprMX>(), std::runtime_error);
    EXPECT_THROW(createAdapter<SupersonicAd>(), std::runtime_error);
    EXPECT_THROW(createAdapter<VungleAd>(), std::runtime_error);
    EXPECT_THROW(createAdapter<ApplovinAd>(), std::runtime_error);
    EXPECT_TRUE(reward_->providers.empty());
    EXPECT_TRUE(interstitial_->providers.empty());
}

// Brings HyprMX to the point where its SDK is initialised and one preparation has been made, with
// the clock under the test's control.
class HyprmxTimersTest : public RewardAdaptersTest {
  protected:
    HyprmxTimersTest() {
        ALSettings::setSetting("hyp", "distributorId,d1;propertyId,p1");
        // Both SDKs are scripted before the adapter is created, and the id is injected after it,
        // because the adapter has to be there to receive the answer.
        admob_ = fake("com.adnetwork.admob");
        native_ = fake(HyprMXExtension::kExtensionId);
        hyprmx_ = createAdapter<HyprMX>();
        admob_->injectStatus("SYSTEM_AD_ID_LOADED", "gaid-1");
        // Advancing by zero delivers the queued status without letting time pass, so the intervals
        // in the tests can be measured to the millisecond.
        harness_.advance(0);
    }
    // Counts from the start of the test and includes the preparation made in the constructor, so
    // the first value a test sees is 1.
    int prepares() const { return native_->callCount("prepareFunctionKey"); }
    // Delivers an SDK status at the current time. A timer started by it therefore runs from
    // exactly this moment.
    void status(const std::string& code) {
        native_->injectStatus(code, "");
        harness_.advance(0);
    }

    std::shared_ptr<FakeExtension> admob_;
    std::shared_ptr<FakeExtension> native_;
    std::shared_ptr<HyprMX> hyprmx_;
};

// Having no offers or an error leads to a new preparation after two minutes, available offers
// after ten. Each pass relies on the one before it having left both timers stopped.
TEST_F(HyprmxTimersTest, StatusesPrepareAgainAfterTheirIntervals) {
    struct Case {
        const char* status;
        bool ready;
        double delayMs;
    };
    for (const Case c : {Case{"noOffersAvailable", false, 120000}, Case{"error", false, 120000},
                         Case{"offersAvailable", true, 600000}}) {
        SCOPED_TRACE(c.status);
        // The count grows from pass to pass, so each case is measured against its own starting
        // value.
        const int before = prepares();
        status(c.status);
        EXPECT_EQ(hyprmx_->rewardReady(), c.ready);
        // Stops one millisecond short of the interval. For 120000 nothing may happen at 119999,
        // and the single step that follows must trigger the preparation.
        harness_.advance(c.delayMs - 1);
        EXPECT_EQ(prepares(), before);
        harness_.advance(1);
        EXPECT_EQ(prepares(), before + 1);
        // Preparing again withdraws readiness, even after offersAvailable had set it. It returns
        // with the next such status.
        EXPECT_FALSE(hyprmx_->rewardReady());
        EXPECT_TRUE(debugHas("recheckFromTimer-hyprmx"));
        // Both timers stopped: nothing more without a new status.
        harness_.advance(600000);
        EXPECT_EQ(prepares(), before + 1);
    }
}

TEST_F(HyprmxTimersTest, PauseStopsOnlyTheShortTimerAndResumeStartsIt) {
    // This status starts the short timer. Pausing must cancel it, so after ten minutes the count
    // is still the 1 from start-up.
    status("noOffersAvailable");
    hyprmx_->pause();
    harness_.advance(600000);
    EXPECT_EQ(prepares(), 1);

    // Starts the long timer, and resume adds the short one at the same moment. The next
    // preparation is therefore due after 120000 and not after 600000.
    status("offersAvailable");
    hyprmx_->resume();  // offers ready: a preparation after the short interval
    harness_.advance(119999);
    EXPECT_EQ(prepares(), 1);
    // Reaches 120000, where the short timer fires. The long one would have 480000 left, which the
    // last advance more than covers, so a timer still running would show up as a third
    // preparation.
    harness_.advance(1);
    EXPECT_EQ(prepares(), 2);
    // The tick stopped the long timer too.
    harness_.advance(600000);
    EXPECT_EQ(prepares(), 2);
}

// An outcome does not wait for a timer: the clock stands still throughout, and yet each one is
// followed by a new preparation.
TEST_F(HyprmxTimersTest, AnOutcomePreparesAtOnce) {
    struct Case {
        const char* outcome;
        int successes;
        int failures;
    };
    int expectedPrepares = prepares();
    // The counts are running totals. Completion adds one success and each of the three other
    // outcomes adds one failure, which ends at 1 and 3.
    for (const Case c : {Case{"onOfferCompleted", 1, 0}, Case{"onOfferCancelled", 1, 1},
                         Case{"onNoContentAvailable", 1, 2}, Case{"onUserOptedOut", 1, 3}}) {
        SCOPED_TRACE(c.outcome);
        // Needed in each pass, because the preparation after the previous outcome has withdrawn
        // readiness.
        status("offersAvailable");
        ASSERT_TRUE(ready(*hyprmx_));
        hyprmx_->showRewardedVideo();
        EXPECT_TRUE(hyprmx_->rewardReady());  // a show leaves it until the outcome
        // The outcome comes in as an invocation of the application and not as a status of the
        // extension, so it is sent through NativeApplication.
        runtime::NativeApplication::instance()->notifyInvoke({c.outcome});
        harness_.advance(0);
        // The macro evaluates its argument once, so the expectation rises by exactly one per pass.
        EXPECT_EQ(prepares(), ++expectedPrepares);
        EXPECT_EQ(reward_->successes, c.successes);
        EXPECT_EQ(reward_->failures, c.failures);
    }
    EXPECT_TRUE(debugHas("TrackingManager: rewardFail-hyprmx-onUserOptedOut"));
    EXPECT_TRUE(debugHas("HyprMX: Reward Failed: onOfferCancelled"));
    EXPECT_EQ(native_->callCount("showFunctionKey"), 4);
}

// More than nine tenths watched earns the reward: 27 of 30 seconds is exactly nine tenths.
TEST_F(RewardAdaptersTest, VungleRewardsMoreThanNineTenthsWatched) {
    // The fields after the view are running totals over the cases, not the result of a single one.
    struct Case {
        const char* viewed;
        int successes;
        int failures;
    };
    auto sdk = fake("com.adnetwork.vungle");
    // The adapter reports a failure itself when no advert is available, so without this reply the
    // failures would not come from the watched time.
    sdk->reply("isAdAvailable", runtime::Value(true));
    ALSettings::setSetting("vun", "vg-app");
    auto vungle = createAdapter<VungleAd>();
    // 28 of 30 is about 0.93 and earns the reward, while 27 of 30 is exactly 0.9 and does not. A
    // view of "0,0" has no length to measure against and counts as a failure.
    for (const Case c :
         {Case{"27,30", 0, 1}, Case{"28,30", 1, 1}, Case{"30,30", 2, 1}, Case{"0,0", 2, 2}}) {
        SCOPED_TRACE(c.viewed);
        vungle->showRewardedVideo();
        sdk->injectStatus("AD_VIEWED", c.viewed);
        pumpFor(10);
        EXPECT_EQ(reward_->successes, c.successes);
        EXPECT_EQ(reward_->failures, c.failures);
        // The end of the view clears the mark of a rewarded show. That is what lets the adapter
        // ignore the extra view sent after the loop.
        EXPECT_FALSE(vungle->showingRewardedVideo());
    }
    EXPECT_EQ(sdk->callCount("displayIncentivizedAd"), 4);
    // A view with no rewarded show under way reports nothing.
    sdk->injectStatus("AD_VIEWED", "30,30");
    pumpFor(10);
    EXPECT_EQ(reward_->successes + reward_->failures, 4);
}

// The status code is split at "|". A first piece that names V4VCReward, with or without "on"
// before it, makes it a reward report, and its second piece decides the result.
TEST_F(RewardAdaptersTest, AdcolonyRewardsOnlyATrueSecondPiece) {
    struct Case {
        const char* code;
        int successes;
        int failures;
    };
    auto sdk = fake("com.adnetwork.adcolony");
    // Scripted before the adapter is created, so the answer is ready when it starts.
    sdk->reply("isSupported", runtime::Value(true));
    ALSettings::setSetting("adc", "appID,a;rewardZone,z");
    auto adcolony = createAdapter<AdColonyAd>();
    // Running totals again. A bare "V4VCReward" has no second piece and counts as a failure, while
    // "VideoFinished|true" leaves both counts as they were although its second piece is true.
    for (const Case c : {Case{"V4VCReward|true|coins|5", 1, 0}, Case{"V4VCReward|false|x", 1, 1},
                         Case{"V4VCReward", 1, 2}, Case{"onV4VCReward|true", 2, 2},
                         Case{"VideoFinished|true", 2, 2}}) {
        SCOPED_TRACE(c.code);
        // No show comes before it, so the results here depend on the status alone.
        sdk->injectStatus(c.code, "status");
        pumpFor(10);
        EXPECT_EQ(reward_->successes, c.successes);
        EXPECT_EQ(reward_->failures, c.failures);
        EXPECT_TRUE(debugHas(std::string("AdColony: status ") + c.code));
    }
}

TEST_F(RewardAdaptersTest, SupersonicReportsOneResultPerVideo) {
    auto admob = fake("com.adnetwork.admob");
    auto sdk = fake("com.adnetwork.supersonic");
    ALSettings::setSetting("ssa", "applicationKey,k");
    auto supersonic = createAdapter<SupersonicAd>();
    admob->injectStatus("SYSTEM_AD_ID_LOADED", "gaid-1");
    pumpFor(10);
    // The first status to report offers, and what makes the adapter ready. The advertising id
    // alone registers it.
    sdk->injectStatus("onRVInitSuccess", "2");
    pumpFor(10);
    ASSERT_TRUE(ready(*supersonic));

    // The credit and the close belong to one video. The credit reports the success, and the close
    // that follows must not add a failure.
    sdk->injectStatus("onRVAdCredited", "10 coins");
    sdk->injectStatus("onRVDidClose", "");
    pumpFor(10);
    EXPECT_EQ(reward_->successes, 1);
    EXPECT_EQ(reward_->failures, 0);
    EXPECT_TRUE(ready(*supersonic));  // until the SDK reports no more offers

    // The same close without a credit before it means the video was left early, so this time it
    // does count as a failure. It also shows that the earlier credit was used up.
    sdk->injectStatus("onRVDidClose", "");
    pumpFor(10);
    EXPECT_EQ(reward_->successes, 1);
    EXPECT_EQ(reward_->failures, 1);

    sdk->injectStatus("onRVNoMoreOffers", "");
    pumpFor(10);
    EXPECT_FALSE(ready(*supersonic));
    // With the offers gone the show must stop inside the adapter. It is the test's only show, so
    // the count of 0 proves that the SDK was not called.
    supersonic->showRewardedVideo();
    EXPECT_EQ(sdk->callCount("showRewardedVideo"), 0);
}

// Follows two separate rules: which reward answers lead to a new preload, and when a failed load
// counts as a failed interstitial.
TEST_F(RewardAdaptersTest, ApplovinPreloadsAgainOnlyAfterAnAcceptedReward) {
    auto sdk = fake("com.adnetwork.applovin");
    ALSettings::setSetting("lov", "1");
    auto applovin = createAdapter<ApplovinAd>();
    // The first video is loaded on creation, so the preload counts below start from 1.
    EXPECT_EQ(sdk->callCount("preloadRewardedVideo"), 1);
    sdk->injectStatus("AD_LOAD", "false,REWARD,204");
    pumpFor(10);
    EXPECT_EQ(interstitial_->backups, 0);  // no interstitial asked for yet
    sdk->injectStatus("AD_LOAD", "true,REWARD,0");
    pumpFor(10);
    ASSERT_TRUE(ready(*applovin));

    applovin->showRewardedVideo();
    // Readiness ends with the show itself, before any status arrives, so the same video cannot be
    // offered twice.
    EXPECT_FALSE(ready(*applovin));
    sdk->injectStatus("REWARD", "ACCEPTED,coins,1,0");
    pumpFor(10);
    EXPECT_EQ(reward_->successes, 1);
    // The accepted reward starts the next preload, which brings the count from 1 to 2.
    EXPECT_EQ(sdk->callCount("preloadRewardedVideo"), 2);

    // Each refusal reports one failure and leaves the preload count at 2. The last piece of the
    // status is the error number, which appears as -7 in the line checked below.
    for (const char* refused : {"DECLINED_TO_VIEW,,0,0", "QUOTA_EXCEEDED,,0,0", "NETWORK,,0,-7"}) {
        sdk->injectStatus("REWARD", refused);
        pumpFor(10);
    }
    EXPECT_EQ(reward_->failures, 3);
    EXPECT_EQ(sdk->callCount("preloadRewardedVideo"), 2);
    EXPECT_TRUE(debugHas("AppLovin Ad Failed, with error:-7"));

    // Marks an interstitial as asked for. From here on a failed load is taken as the failure of
    // this request.
    applovin->showAd("level");
    EXPECT_TRUE(applovin->adRequested());
    // The load type is REWARD, as in the failed load at the start that asked for no backup. The
    // difference is the pending request, which now turns it into one hand-over.
    sdk->injectStatus("AD_LOAD", "false,REWARD,-1");
    pumpFor(10);
    EXPECT_EQ(interstitial_->backups, 1);
    EXPECT_TRUE(debugHas("AppLovin Ad Failed, for someting else:-1"));
}

}  // namespace
}  // namespace ads::testing
