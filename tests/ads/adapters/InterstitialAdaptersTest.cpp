// Every interstitial adapter over its network's desktop stand-in: start-up, a shown advert
// and its events, a failing network, and the keys its lines mask.
#include <gtest/gtest.h>

#include <functional>

#include "ads/adapters/AdBudizAd.h"
#include "ads/adapters/AdMobAd.h"
#include "ads/adapters/AppNextAd.h"
#include "ads/adapters/AppSponsorAd.h"
#include "ads/adapters/ChartBoostAd.h"
#include "ads/adapters/FuseBoxAd.h"
#include "ads/adapters/GameHouseAd.h"
#include "ads/adapters/HeyzapAd.h"
#include "ads/adapters/HualeAd.h"
#include "ads/adapters/LoopMeAd.h"
#include "ads/adapters/MoPubPostitialAd.h"
#include "ads/adapters/MobileCoreAd.h"
#include "ads/adapters/XplodeAd.h"
#include "ads/desktop/DesktopAdNetworks.h"
#include "ads/desktop/TestAdvert.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/extensions/ExtensionRegistry.h"
#include "testing/FakeExtension.h"
#include "tests/ads/AdsFixture.h"

namespace ads::testing {
namespace {

using hostbase::ALSettings;

class InterstitialAdaptersTest : public AdsFixture {
  protected:
    InterstitialAdaptersTest() {
        desktop::installDesktopAdNetworks();
        hostbase::NativeExtension::closeAll();
        desktop::clearNetworkFailures();
        desktop::clearAdvertsShown();
    }
    ~InterstitialAdaptersTest() override {
        desktop::clearNetworkFailures();
        desktop::clearAdvertsShown();
        runtime::NativeApplication::instance()->reset();
    }
    // Looks the advert up by its name, the common prefix plus the title. The result is null when
    // no such advert is on display, which is how the tests check that one was closed or never came
    // up.
    std::shared_ptr<desktop::TestAdvert> advert(const std::string& title) {
        return harness_.findAs<desktop::TestAdvert>(desktop::TestAdvert::kNamePrefix + title);
    }
    // Lines in this order, others between them allowed.
    ::testing::AssertionResult inOrder(const Lines& expected) const {
        // Index of the next expected line. One forward pass moves it by at most one per debug
        // line, so two equal expected lines need two debug lines. An empty expectation succeeds at
        // once, and the failure text names the first line that was not found.
        std::size_t at = 0;
        for (const auto& line : debugLines_)
            if (at < expected.size() && line == expected[at]) ++at;
        if (at == expected.size()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "missing \"" << expected[at] << "\"";
    }
};

// One row per network. The same row drives the show test, the failure test and the masking test,
// so a changed setting or log line has to hold in each of them.
struct AdapterCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> settings;
    // A factory and not a finished adapter: the adapter may only be built once the row's settings
    // and a manager are in place.
    std::function<std::shared_ptr<AdNetworkAdapter>()> make;
    const char* sdk;
    const char* title;  // on the test advert; empty: the SDK shows nothing of ours
    Lines startLines;
    Lines shownLines;
    Lines closedLines;
    // In the table, 6 goes with "Unable to show an ad", AdMob's 1 with "no more backup ad
    // providers.", and 0 with an empty list of failed lines.
    int backups;  // backup lines of one request to a failing network alone
    Lines failedLines;
};

// Built on the first call and then shared by reference, so the factories and expected lines are
// set up once per test run.
const std::vector<AdapterCase>& adapterCases() {
    static const std::vector<AdapterCase> cases = {
        {"Heyzap",
         {{"zap", "HZ-KEY"}},
         [] { return createAdapter<HeyzapAd>(); },
         "heyzap",
         "heyzap",
         {"Created Ad Provider:heyzap",
          "Trying to start Heyzap instance with publisherKey:********",
          "Heyzap Instance created succesfully", "Setting up Heyzap Events"},
         {"Heyzap showAd()", "Heyzap showAd() completed",
          "Showing ad in location:level using provider:heyzap"},
         {},
         6,
         {"Heyzap Ad Failed", "Unable to show an ad"}},
        {"AdMob",
         {{"adm", "unit-1"}},
         [] { return createAdapter<AdMobAd>(); },
         "admob",
         "admob",
         {"admob v4.3.0 Initialized!", "with id:unit-1"},
         {"Calling admob intersitial.", "Received ad.", "Screen Presented."},
         {"Screen Dismissed."},
         1,
         {"ERROR receiving ad, reason: 'No fill'", "no more backup ad providers."}},
        {"AdBuddiz",
         {{"adb", ""}},
         [] { return createAdapter<AdBudizAd>(); },
         "adbudiz",
         "adbuddiz",
         {"Creating Adbuddiz Manager with key:********"},
         {"Showing ad in location:level using provider:adbudiz", "Showing Adbuddiz Ad"},
         {},
         6,
         {"Adbuddiz Failed:NO_MORE_AVAILABLE_ADS", "Unable to show an ad"}},
        {"Huale",
         {{"hua", ""}},
         [] { return createAdapter<HualeAd>(); },
         "huale",
         "huale",
         {"Huale Ad System Created"},
         {"Showing HualeAd.", "Showing ad in location:level using provider:huale"},
         {},
         0,
         {}},
        {"Chartboost",
         {{"cbi", "cb-app"}, {"cbs", "cb-sig"}},
         [] { return createAdapter<ChartBoostAd>(); },
         "chartboost",
         "chartboost",
         {"Starting to create chartboost manager.", "ChartBoost Init Complete"},
         {"Showing ChartBoost Ad", "Showing ad in location:level using provider:chartboost"},
         {},
         6,
         {"Unable to show an ad"}},
        {"Xplode",
         {{"xpl", "appHandle,h1;appSecret,XP-SECRET"}},
         [] { return createAdapter<XplodeAd>(); },
         "xplode",
         "xplode",
         {"Starting Xplode instance with appHandle:h1", "Xplode is init complete."},
         {"Xplode showAd location:level"},
         {},
         0,
         {}},
        {"AppSponsor",
         {{"aps", "zone-3"}},
         [] { return createAdapter<AppSponsorAd>(); },
         "appsponsor",
         "appsponsor",
         {"Starting AppSponsor Instance. ZoneID:zone-3", "AppSponsor : Intersitial Unit Created",
          "AppSponsor Preload Started", "AppSponsor Events setup",
          "AppSponsor Ad status:AppSponsorEvent.AD_CACHED"},
         {"AppSponsor trying to show an ad", "AppSponsor Ad.showAd isReady",
          "Showing ad in location:level using provider:appsponsor",
          "AppSponsor Ad status:AppSponsorEvent.AD_WILLAPPEAR"},
         {"AppSponsor Ad status:AppSponsorEvent.AD_WILLDISAPPEAR"},
         6,
         {"AppSponsor: Its not ready.  Showing a backup.", "Unable to show an ad"}},
        {"mobileCore",
         {{"mco", "both"}},
         [] { return createAdapter<MobileCoreAd>(); },
         "mobilecore",
         "mobilecore",
         {"Created Ad Provider:mobilecore"},
         {"Showing ad in location:level using provider:mobilecore", "Mobilecore Status:OFFERWALL",
          "Mobilecore Status:OFFERWALL_SHOWN"},
         {"Mobilecore Status:OFFERWALL_CLOSED"},
         6,
         {"Mobilecore Status:OFFERWALL_SHOW_ERROR", "Mobilecore failed.  Showing backup.",
          "Unable to show an ad"}},
        {"GameHouse",
         {{"gho", "gh-1"}},
         [] { return createAdapter<GameHouseAd>(); },
         "gamehouse",
         "gamehouse",
         {"gamehouse onAdEvent:AD_RECEIVED"},
         {"Showing ad in location:level using provider:gamehouse",
          "Show AdResult from gamehouse Adapter:Presented", "Ad displayed!",
          "gamehouse onAdEvent:AD_OPENED"},
         {"gamehouse onAdEvent:AD_CLOSED"},
         6,
         {"Show AdResult from gamehouse Adapter:NotPresented", "Ad failed for:gamehouse",
          "Unable to show an ad"}},
        {"Appnext",
         {{"apn", "pl-1"}},
         [] { return createAdapter<AppNextAd>(); },
         "appnext",
         "appnext",
         {"Starting AppNext Instance"},
         {"Showing ad in location:level using provider:appnext", "Showing AppNext Ad"},
         {},
         0,
         {}},
        {"LoopMe",
         {{"loo", "LM-KEY"}},
         [] { return createAdapter<LoopMeAd>(); },
         "loopme",
         "loopme",
         {"Starting LoopMe Instance with app key:********", "LoopMe - load success "},
         {"LoopMe - ad is ready.  Showing it.",
          "Showing ad in location:level using provider:appnext", "LoopMe - show ad "},
         {"LoopMe - hide ad"},
         6,
         {"LoopMe - ad is not ready.  Showing backup.", "Unable to show an ad"}},
        {"Fuse",
         {{"fus", "FUSE-KEY"}},
         [] { return createAdapter<FuseBoxAd>(); },
         "fusebox",
         "fusebox",
         {"Fusebox created with key:********", "Fuxebox session start. Setting isReady to true.",
          "Fusebox App Configuration Received"},
         {"Fuse, showAd(), checking if one is available.", "Fusebox is availble, showing it.",
          "Showing ad in location:fuseCallBack using provider:fusebox"},
         {"Fusebox did close intersitial", "Fusebox completed."},
         6,
         {"Fusebox is not available. Error:1", "Fusebox, calling backup ad.",
          "Unable to show an ad"}},
    };
    return cases;
}

// Takes each network through start-up, a show by way of the manager and a tap on the close button.
// Debug lines are cleared once per row and not between the stages, so each inOrder call searches
// everything logged since the row began.
TEST_F(InterstitialAdaptersTest, EachAdapterShowsItsNetworksTestAdvert) {
    for (const auto& c : adapterCases()) {
        SCOPED_TRACE(c.name);
        // Settings are global. Without this, a key from the row before would still be set while
        // the next adapter starts.
        ALSettings::clear();
        for (const auto& [k, v] : c.settings) ALSettings::setSetting(k, v);
        debugLines_.clear();
        desktop::clearAdvertsShown();
        // The manager comes before the adapter, because creating the adapter is what registers it:
        // the test makes no registration call of its own, yet expects one provider below.
        auto& manager = makeManager();
        auto adapter = c.make();
        pumpFor(20);
        EXPECT_TRUE(inOrder(c.startLines));
        // Exactly one provider also shows that nothing from the previous row is still registered.
        // A failed ASSERT leaves the whole test, so the rows after it do not run.
        ASSERT_EQ(manager.adProviders().size(), 1u);

        manager.showAd("level");
        pumpFor(20);
        EXPECT_TRUE(inOrder(c.shownLines));
        // Compares the whole list, so a second advert or one from another network fails as well as
        // none at all.
        EXPECT_EQ(desktop::advertsShown(), Lines{c.sdk});
        const auto shown = advert(c.title);
        ASSERT_TRUE(shown);
        const auto close = harness_.find(std::string(desktop::TestAdvert::kNamePrefix) + c.title +
                                         "/" + desktop::TestAdvert::kCloseButtonName);
        ASSERT_TRUE(close);
        // The tap takes stage coordinates, so the middle of the button is converted first. For a
        // button of 40 by 20 the local point is (20, 10).
        const auto centre = close->localToGlobal({close->width() / 2, close->height() / 2});
        harness_.tap(centre);
        pumpFor(20);
        EXPECT_FALSE(advert(c.title));
        EXPECT_TRUE(inOrder(c.closedLines));
        // A successful show must not also ask for a backup.
        EXPECT_EQ(countOf("showing backup ad. provider count:0"), 0);
        // Ends the row: the global manager is dropped and the extensions are closed, so the next
        // row starts with its own. The adapter is released after both, at the end of the loop
        // body.
        S::interstitialAdManager.reset();
        hostbase::NativeExtension::closeAll();
    }
}

// A failing network reports one failure per show, so a lone failing network costs its
// request at most the five backups.
TEST_F(InterstitialAdaptersTest, AFailingNetworkHandsOverOncePerShow) {
    for (const auto& c : adapterCases()) {
        SCOPED_TRACE(c.name);
        ALSettings::clear();
        for (const auto& [k, v] : c.settings) ALSettings::setSetting(k, v);
        debugLines_.clear();
        // Switches off the failure of the previous row's network, so that one network at a time is
        // failing.
        desktop::clearNetworkFailures();
        desktop::clearAdvertsShown();
        auto& manager = makeManager();
        auto adapter = c.make();
        pumpFor(20);
        // Set after start-up, so the adapter initialises normally and it is the show that fails.
        desktop::setNetworkFailing(c.sdk, true);
        manager.showAd("level");
        // Longer than the 20 of the successful show, because one request may pass through several
        // hand-overs before it ends.
        pumpFor(60);
        int backups = 0;
        // The provider count is part of the logged text, so the lines are added up over the counts
        // 0 to 6. The total then does not depend on which count a line carries.
        for (int i = 0; i <= 6; ++i)
            backups += countOf("showing backup ad. provider count:" + std::to_string(i));
        EXPECT_EQ(backups, c.backups);
        EXPECT_TRUE(inOrder(c.failedLines));
        // An upper bound and not an exact count, since AdMob and the rows without failed lines do
        // not expect this line. It guards against one request giving up twice.
        EXPECT_LE(countOf("Unable to show an ad"), 1);
        EXPECT_TRUE(desktop::advertsShown().empty());
        EXPECT_FALSE(advert(c.title));
        S::interstitialAdManager.reset();
        hostbase::NativeExtension::closeAll();
    }
}

// The debug lines are not cleared between rows, so the search at the end covers what all the
// adapters logged while starting.
TEST_F(InterstitialAdaptersTest, KeysAreMaskedInEveryLine) {
    for (const auto& c : adapterCases()) {
        ALSettings::clear();
        ALSettings::applicationId = "com.quillvane.pack";
        for (const auto& [k, v] : c.settings) ALSettings::setSetting(k, v);
        makeManager();
        (void)c.make();
        pumpFor(5);
    }
    // These values must not appear in plain text. Ids such as unit-1 or zone-3 are left out,
    // because the start lines in the table expect to see them. The last entry is the application
    // id set above with "air." in front.
    for (const char* key : {"HZ-KEY", "FUSE-KEY", "LM-KEY", "XP-SECRET", "air.com.quillvane.pack"})
        EXPECT_FALSE(anywhere(key)) << key;
}

// Counts the failure reports that reach it.
struct CountingManager : hostapi::IInterstitialAdManager {
    // Nothing is forwarded from here, so an adapter under test gets no answer from the manager and
    // the count reflects its own calls alone.
    void showAd(const std::string&, bool) override {}
    void receiveGameState(const std::string&) override {}
    void gameEnd() override {}
    void includeAdProvider(std::shared_ptr<hostapi::IAdProvider>) override {}
    // Does not start another show, so a hand-over ends here and one increment is one call by the
    // adapter.
    void showBackupAd() override { ++backups; }
    int backups = 0;
};

// Plays the SDK's answers by hand to follow the pending request: a show sets it, a report of no
// advert uses it up with one hand-over, and a report without a pending request is merely logged.
TEST_F(InterstitialAdaptersTest, FuseHandsOverOncePerPendingRequest) {
    auto fake = runtime::FakeExtension::install("com.adnetwork.fusebox");
    hostbase::NativeExtension::closeAll();
    ALSettings::setSetting("fus", "k");
    auto counting = std::make_shared<CountingManager>();
    // Put in place before the adapter is created, so no hand-over can go to another manager.
    S::interstitialAdManager = counting;
    auto fuse = createAdapter<FuseBoxAd>();

    fuse->showAd("level");  // before the session start: at once, the SDK not asked
    EXPECT_TRUE(debugHas("Fusebox, hasn't been initialized yet. Showing backup ad."));
    EXPECT_EQ(fake->callCount("checkAdAvailable"), 0);
    EXPECT_EQ(counting->backups, 1);

    // The session start is what makes the adapter ready. Until then a show goes straight to the
    // backup.
    fake->injectStatus("SessionStartReceived", "");
    pumpFor(10);
    ASSERT_TRUE(fuse->isReady());
    // Unavailable, reported twice: one hand-over.
    fuse->showAd("level");
    // One call in total, which confirms that the show before the session start never reached the
    // SDK.
    EXPECT_EQ(fake->callCount("checkAdAvailable"), 1);
    // The leading "false" means no advert and takes the count from 1 to 2. The second status then
    // finds no request pending and just writes the line checked below.
    fake->injectStatus("AdAvailabilityResponse", "false,3");
    fake->injectStatus("AdAvailabilityRequestAdNotAvialable", "");
    pumpFor(10);
    EXPECT_EQ(counting->backups, 2);
    EXPECT_TRUE(debugHas("Fusebox, An ad was not requested so we don't to a backup"));

    // A shown advert leaves the request pending: a later unasked report hands over once.
    fuse->showAd("level");
    // With "true" the adapter calls the SDK's showAd from the status handler. That is why the line
    // below names the location fuseCallBack and not "level".
    fake->injectStatus("AdAvailabilityResponse", "true,0");
    pumpFor(10);
    EXPECT_EQ(fake->callCount("showAd"), 1);
    EXPECT_TRUE(debugHas("Showing ad in location:fuseCallBack using provider:fusebox"));
    // The first of the two uses up the request that the shown advert left pending, the second
    // finds none, so the count goes from 2 to 3 and not to 4.
    fake->injectStatus("AdAvailabilityRequestAdNotAvialable", "");
    fake->injectStatus("AdAvailabilityRequestAdNotAvialable", "");
    pumpFor(10);
    EXPECT_EQ(counting->backups, 3);
}

// Creating this adapter without its extension must not throw, since an exception would fail the
// test. It simply stays out of the manager's list.
TEST_F(InterstitialAdaptersTest, GameHouseWithoutItsSdkIsNeverRegistered) {
    (void)runtime::ExtensionRegistry::remove("com.adnetwork.gamehouse");
    hostbase::NativeExtension::closeAll();
    auto& manager = makeManager();
    auto gamehouse = createAdapter<GameHouseAd>();
    EXPECT_TRUE(manager.adProviders().empty());
}

// Drives the adapter through the manager's game states: "game_end" brings the stickeez up and the
// next state takes them away. The lines are checked without pumping, so they have to be written
// during the calls themselves.
TEST_F(InterstitialAdaptersTest, MobileCoreShowsTheStickeezAtGameEndAndHidesThemAfter) {
    ALSettings::setSetting("mco", "other");
    auto& manager = makeManager();
    auto mobilecore = createAdapter<MobileCoreAd>();
    manager.receiveGameState("game_end");
    manager.receiveGameState("main_menu");
    EXPECT_TRUE(
        inOrder({"Showing stickee", "Checking for visible stickeze", "Hiding the Stickeez"}));
    EXPECT_FALSE(debugHas("Stickeez is enabled, checking game state"));
    EXPECT_EQ(MobileCoreAd::developerHash(), "");
}

TEST_F(InterstitialAdaptersTest, XplodeIsTheMoreGamesProvider) {
    ALSettings::setSetting("xpl", "appHandle,h;appSecret,s");
    auto& manager = makeManager();
    // Made before Xplode, so being the first adapter created is not what gets Xplode chosen.
    createAdapter<AppNextAd>();
    auto xplode = createAdapter<XplodeAd>();
    // Compares pointers: the manager must return this very adapter, not merely one of the same
    // kind.
    EXPECT_EQ(manager.getMoreGamesProvider(), xplode);
    EXPECT_TRUE(debugHas("found:xplode"));
    manager.showMoreGames();
    EXPECT_TRUE(debugHas("Xplode presents more games."));
}

// The constructor itself opens the extension, so building the object is the whole test: it
// succeeds while the extension is registered and throws once it is removed.
TEST_F(InterstitialAdaptersTest, TheIqzoneSdkStartsWithThePostitial) {
    EXPECT_NO_THROW(MoPubPostitialAd{});
    (void)runtime::ExtensionRegistry::remove(MoPubPostitialAd::kExtensionId);
    // Closes the extension left open by the first construction, so the second one has to open it
    // again and meets the missing registration.
    hostbase::NativeExtension::closeAll();
    EXPECT_THROW(MoPubPostitialAd{}, std::runtime_error);
}

}  // namespace
}  // namespace ads::testing
