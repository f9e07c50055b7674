// Interstitial mediation from the host's start to a test advert on the stage: the real host
// and game A, the desktop stand-ins of the networks' SDKs, and qvserver in this process on
// loopback serving the network weights and the synced store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "HostingFixture.h"
#include "ads/InterstitialAdManager.h"
#include "ads/desktop/DesktopAdNetworks.h"
#include "ads/desktop/TestAdvert.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/render/Snapshot.h"
#include "server/cli/Commands.h"
#include "services/DeviceSharedObject.h"
#include "services/JUTO.h"
#include "services/ServiceAddresses.h"
#include "testing/LoopPump.h"
#include "testing/TestOutput.h"
#include "tests/server/support/ServerFixture.h"

namespace host::testing {
namespace {

constexpr const char* kDevice = "dev-e2e";

class AdvertisingEndToEndTest : public HostingFixture {
  protected:
    AdvertisingEndToEndTest() {
        // The database is a file, not memory, because the ads-off test opens the same path a
        // second time through the command line.
        storage_ = server::openStorage("sqlite:" + (dir_ / "server.db").string(), 4);
        server_ = std::make_unique<qvtest::RunningServer>(*storage_, qvtest::testOptions());
        // The port is known only once the server runs, so the address is set here, and a host must
        // be started after it.
        EXPECT_TRUE(
            services::setServicesBaseUrl("http://127.0.0.1:" + std::to_string(server_->port())));
    }
    // The console sink goes first because it writes into lines_. The server goes before the
    // storage it was given by reference, and the folder goes last, once nothing holds the database
    // file.
    ~AdvertisingEndToEndTest() override {
        if (previousSink_) hostbase::setDebugLineSink(previousSink_);
        ads::desktop::clearNetworkFailures();
        ads::desktop::clearAdvertsShown();
        services::resetServicesBaseUrl();
        services::DeviceSharedObject::resetForTests();
        server_.reset();
        storage_.reset();
        std::filesystem::remove_all(dir_);
    }
    // The host on a store context other than the desktop, with the Heyzap network, as the
    // device with its own id.
    void startHosting() {
        ads::desktop::installDesktopAdNetworks();
        auto juto = runtime::FakeExtension::install(services::JUTO::kExtensionId);
        juto->reply("getJUTO", runtime::Value(kDevice));
        juto->reply("getPackageName", runtime::Value("com.test.app"));
        hostbase::NativeExtension::closeAll();
        startPack({{"ctx", "googleplay"}, {"zap", "HZ-KEY"}});
        // The console's lines from here on, still passed on to the host's console.
        previousSink_ = hostbase::setDebugLineSink([this](std::string_view l) {
            lines_.emplace_back(l);
            if (previousSink_) previousSink_(l);
        });
    }
    // Valid only after startHosting. The cast to a reference throws std::bad_cast if the host
    // chose another kind of manager, so a wrong choice fails the test at once.
    ads::InterstitialAdManager& manager() {
        return dynamic_cast<ads::InterstitialAdManager&>(*QVGameWrapper::interstitialAdManager);
    }
    // Compares whole lines, so a longer line that merely contains the text is not counted.
    int countOf(std::string_view line) const {
        return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
    }
    // Forgets the lines of the start-up, so that later counts cover only the request under test.
    void mark() { lines_.clear(); }
    bool has(const std::string& path) { return find("MainApp/Main/" + path) != nullptr; }
    void tapGame(const std::string& path) {
        tapAt("MainApp/Main/" + path);
        harness_.advance(40);
    }
    // Game A from the category screen to the end of its first scene play, as a player goes.
    void playGameAsFirstLevel() {
        tapAt("MainApp/MenuScene/velmora");
        harness_.advance(40);
        // A fatal assertion in a helper leaves only the helper. The test goes on afterwards, which
        // is why it checks for PointSummary itself.
        ASSERT_TRUE(find("MainApp/Main/Menu"));
        harness_.advance(2000);
        tapGame("Menu/0");
        tapGame("GameModeScreen/ArcadeMode");
        // This screen does not have to appear, so it is answered only when it is there.
        if (has("ContinueNewGameScreen")) tapGame("ContinueNewGameScreen/NewGame");
        tapGame("DifficultLevelScreen/Normal");
        ASSERT_TRUE(has("Mapa"));
        tapGame("Mapa/ho1");
        tapGame("ModeSelectScreen/ByPicture");
        harness_.advance(200);
        findEverything();
    }
    // Looks the scene up afresh on each call by the prefix of its name, and gives null when the
    // game or the scene is gone. Callers use that null as the sign that the level has ended.
    std::shared_ptr<runtime::DisplayObjectContainer> scene() {
        const auto m =
            std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(find("MainApp/Main"));
        if (!m) return nullptr;
        for (const auto& child : m->children())
            if (child->name().rfind("scenaHO_", 0) == 0)
                return std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(child);
        return nullptr;
    }
    void closeTips() {
        for (const char* tip : {"MessageTextScreeen", "MsgBox"})
            if (has(tip)) {
                harness_.tap({600, 300});
                harness_.advance(50);
            }
    }
    void findEverything() {
        harness_.advance(100);
        closeTips();
        // Each round taps what can be tapped now, then looks again, since new items may be enabled
        // by then. The limit of 30 rounds keeps a level that never ends from hanging the test.
        for (int round = 0; round < 30; ++round) {
            const auto level = scene();
            if (!level || has("PointSummary")) break;
            // The items are copied as shared pointers because a tap may change the scene's child
            // list while the loop below is still running.
            std::vector<std::shared_ptr<runtime::DisplayObject>> items;
            for (const auto& child : level->children())
                if (child->mouseEnabled() && child->visible()) items.push_back(child);
            if (items.empty()) break;
            for (const auto& item : items) {
                harness_.advance(60);
                // A tap can end the level halfway through the list; the remaining items must then
                // not be tapped.
                if (!scene()) break;
                harness_.tap(runtime::testing::StageHarness::centreOf(*item));
                // A tip opened by this tap would otherwise take the next one.
                closeTips();
            }
            harness_.advance(2200);
        }
        // Gives the summary up to 20 times 250 ms, five seconds in all, and stops as soon as it
        // appears.
        for (int wait = 0; wait < 20 && !has("PointSummary"); ++wait) harness_.advance(250);
    }
    std::shared_ptr<ads::desktop::TestAdvert> advert() {
        return harness_.findAs<ads::desktop::TestAdvert>(
            std::string(ads::desktop::TestAdvert::kNamePrefix) + "heyzap");
    }

    std::filesystem::path dir_ = qvtest::makeTempDir("qvserver-ads");
    std::unique_ptr<server::Storage> storage_;
    std::unique_ptr<qvtest::RunningServer> server_;
    std::vector<std::string> lines_;
    hostbase::DebugLineSink previousSink_;
};

TEST_F(AdvertisingEndToEndTest, GameALevelEndShowsOneTestAdvertOfTheWeightedNetwork) {
    // Stored before the host starts, so the weights are already there when it asks for them.
    storage_->setNetworkWeights("com.test.app", {std::nullopt, {{"heyzap", 100}}});
    startHosting();
    // The weights come over a real loopback connection, so the test waits for the condition
    // instead of advancing by a fixed time.
    ASSERT_TRUE(pumpUntil([&] { return manager().weightsReady(); }));
    ASSERT_TRUE(manager().packageBag());
    EXPECT_EQ(manager().packageBag()->summary(), "heyzap:100");

    playGameAsFirstLevel();
    ASSERT_TRUE(has("PointSummary")) << "the scene play did not end";
    pumpFor(30);
    // Comparing the whole list also catches a second advert or one from another network.
    EXPECT_EQ(ads::desktop::advertsShown(), std::vector<std::string>{"heyzap"});
    EXPECT_EQ(countOf("selecting network.  Trying for:heyzap"), 1);
    ASSERT_TRUE(advert());

    // The test advert over the game, as it looks.
    const auto frame = runtime::snapshot(harness_.stage(), 1024, 600);
    const auto folder = runtime::testing::testOutputFolder("ads");
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(frame.writePng(folder / "heyzap_test_advert.png"));

    const auto close = harness_.find(std::string(ads::desktop::TestAdvert::kNamePrefix) +
                                     "heyzap/" + ads::desktop::TestAdvert::kCloseButtonName);
    ASSERT_TRUE(close);
    // The centre is worked out in the button's own coordinates and converted, because taps are
    // given in stage coordinates.
    harness_.tap(close->localToGlobal({close->width() / 2, close->height() / 2}));
    pumpFor(20);
    EXPECT_FALSE(advert());
    EXPECT_TRUE(has("PointSummary"));  // the game goes on under it
}

TEST_F(AdvertisingEndToEndTest, BeforeTheWeightsAFailingHeyzapIsAskedFiveTimesMore) {
    server_->stop();  // the weights never arrive
    startHosting();
    ads::desktop::setNetworkFailing("heyzap", true);
    ASSERT_FALSE(manager().weightsReady());
    mark();
    hostServices().showAdvertisement("");
    // Twenty short steps instead of one long one, so that a retry started in one step can run in a
    // later one.
    for (int i = 0; i < 20; ++i) harness_.advance(1);
    // One first attempt and five more make six, each with its own failure line, while giving up is
    // reported once.
    EXPECT_EQ(countOf("Heyzap showAd()"), 6);
    EXPECT_EQ(countOf("Heyzap Ad Failed"), 6);
    EXPECT_EQ(countOf("Unable to show an ad"), 1);
    EXPECT_TRUE(ads::desktop::advertsShown().empty());
}

TEST_F(AdvertisingEndToEndTest, TheServersAdsOffKeyStopsEveryRequest) {
    std::ostringstream out, err;
    // Writes to the database file the running server uses, under the device id that the fake
    // extension reports to the host.
    ASSERT_EQ(
        server::runCommandLine({"set-store-key", "--db", "sqlite:" + (dir_ / "server.db").string(),
                                "--device", kDevice, "air.com.test.app_disableAds", "true"},
                               out, err),
        0)
        << err.str();
    // A usable network is set up on purpose, so that only the key can explain why no advert
    // appears.
    storage_->setNetworkWeights("com.test.app", {std::nullopt, {{"heyzap", 100}}});
    startHosting();
    // The instance is tested first because it may not exist yet. Waiting for the flag matters: a
    // request sent before the store has synced would not test the key.
    ASSERT_TRUE(pumpUntil([] {
        return services::DeviceSharedObject::instance &&
               services::DeviceSharedObject::isFlagSet("air.com.test.app_disableAds");
    }));
    mark();
    hostServices().showAdvertisement("");
    pumpFor(20);
    EXPECT_EQ(countOf("Ads disabled by the power of the dragon!"), 1);
    EXPECT_EQ(countOf("Heyzap showAd()"), 0);
    EXPECT_TRUE(ads::desktop::advertsShown().empty());
}

}  // namespace
}  // namespace host::testing
