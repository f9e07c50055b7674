// The launcher's More Games tile against the real qvserver on loopback: the page opens in the
// desktop web view at its address below the services base, its links show as entries, its
// "WRAPPER://CLOSE/" link dismisses it, and the server keeps the page's stat 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "HostingFixture.h"
#include "ads/MoreGamesShim.h"
#include "engagement/RetentionManager.h"
#include "runtime/net/OpenUrl.h"
#include "runtime/render/Renderer.h"
#include "runtime/webview/DesktopWebViewBackend.h"
#include "runtime/webview/WebView.h"
#include "runtime/webview/WebViewPanel.h"
#include "services/ServiceAddresses.h"
#include "testing/LoopPump.h"
#include "testing/TestOutput.h"
#include "tests/server/support/ServerFixture.h"

namespace host::testing {
namespace {

// Drives the launcher's menu as a player would and checks the outcome on both the client and the
// server's storage. The fixture starts a real server on a temporary database and makes its address
// the services base, so this must happen before startPack(). Clicks and animation run on the
// manual clock, while anything that crosses the network is awaited with pumpUntil(). Recorded URLs
// are cleared at both ends, so that each test sees just its own.
class MoreGamesEndToEndTest : public HostingFixture {
  protected:
    MoreGamesEndToEndTest() {
        storage_ = server::openStorage("sqlite:" + (dir_ / "server.db").string(), 4);
        server_ = std::make_unique<qvtest::RunningServer>(*storage_, qvtest::testOptions());
        base_ = "http://127.0.0.1:" + std::to_string(server_->port()) + "/";
        EXPECT_TRUE(services::setServicesBaseUrl(base_));
        runtime::clearRecordedUrls();
    }
    ~MoreGamesEndToEndTest() override {
        services::resetServicesBaseUrl();
        runtime::clearRecordedUrls();
        // The server uses the storage by reference and the storage keeps its file in dir_, which
        // fixes the order of these three steps.
        server_.reset();
        storage_.reset();
        std::filesystem::remove_all(dir_);
    }
    // Counts the rows with this code among the 1000 latest, so a test can tell one row from a
    // duplicate.
    int statRows(std::int64_t code) {
        const auto rows = storage_->latestStats(1000);
        return static_cast<int>(
            std::count_if(rows.begin(), rows.end(), [&](const auto& r) { return r.stat == code; }));
    }
    // Null when the controller holds no page or one of another type, so tests assert it before
    // use.
    ads::MoreGamesShim* page() {
        return dynamic_cast<ads::MoreGamesShim*>(controller().moreGamesShim().get());
    }
    // Null without a page or when the view runs on another backend.
    runtime::DesktopWebViewBackend* backend() {
        return page() ? dynamic_cast<runtime::DesktopWebViewBackend*>(
                            page()->webView()->backend().get())
                      : nullptr;
    }
    // Writes the stage as a picture to look at. Nothing is compared: the check fails only if the
    // file cannot be written.
    void snapshot(const std::string& name) {
        runtime::Renderer renderer;
        runtime::Surface frame;
        renderer.renderStage(harness_.stage(), frame, true);
        const auto folder = runtime::testing::testOutputFolder("host");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(frame.writePng(folder / (name + ".png")));
    }

    // Declared first because the constructor body builds the database path from it.
    std::filesystem::path dir_ = qvtest::makeTempDir("qv-moregames");
    std::unique_ptr<server::Storage> storage_;
    std::unique_ptr<qvtest::RunningServer> server_;
    std::string base_;
};

TEST_F(MoreGamesEndToEndTest, TileOpensTheServersPageAndItsCloseLinkDismissesIt) {
    startPack({{"dev", "default"}, {"eml", "name,pack"}});
    tapAt("MainApp/MenuScene/moreGames");
    harness_.advance(40);
    ASSERT_TRUE(controller().showingMoreGames());
    ASSERT_TRUE(page());
    // The last part is the application id from the test descriptor, so the address depends on the
    // host and not on the hosted launcher.
    EXPECT_EQ(page()->pageAddress(), base_ + "v/2/desktop/com.test.app/");

    // An error ends the wait too, so a failed load is reported at once with the host log instead
    // of by a timeout.
    ASSERT_TRUE(pumpUntil([&] { return page()->webViewShown() || page()->hadError(); }))
        << hostLog();
    ASSERT_FALSE(page()->hadError()) << hostLog();
    EXPECT_EQ(page()->webView()->title(), "More games from Quillvane");

    const auto* web = backend();
    ASSERT_TRUE(web);
    const auto panel = web->panel();
    ASSERT_TRUE(panel);
    // The three games and the way back, as entries.
    std::vector<std::string> links;
    // Each link becomes its text and address joined by a space, so one comparison covers the
    // labels, the targets and their order.
    for (const auto& b : panel->page().blocks)
        if (b.kind == runtime::PageBlock::Kind::Link) links.push_back(b.text + " " + b.href);
    EXPECT_EQ(links,
              (std::vector<std::string>{"Velmora https://www.quillvane.example/games/velmora",
                                        "Tarrowind https://www.quillvane.example/games/tarrowind",
                                        "Ossenby https://www.quillvane.example/games/ossenby",
                                        "Back to the game WRAPPER://CLOSE/"}));
    harness_.advance(100);
    snapshot("more_games_page");

    // A game's entry goes to the link handler, out of the page.
    const auto entry = [&](int i) {
        // Entries are numbered in the order of the links above: link0 is Velmora and link3 the way
        // back.
        return runtime::testing::StageHarness::find(*panel->pageContent(),
                                                    "link" + std::to_string(i));
    };
    ASSERT_TRUE(entry(0));
    harness_.tap(runtime::testing::StageHarness::centreOf(*entry(0)));
    EXPECT_EQ(runtime::recordedUrls(),
              std::vector<std::string>{"https://www.quillvane.example/games/velmora"});
    // Following a game's link leaves the page open; only the close link dismisses it.
    EXPECT_TRUE(controller().showingMoreGames());

    ASSERT_TRUE(entry(3));
    harness_.tap(runtime::testing::StageHarness::centreOf(*entry(3)));
    harness_.advance(40);
    EXPECT_FALSE(controller().showingMoreGames());
    // Having no parent means the panel has left the display tree, not just that the controller's
    // flag was cleared.
    EXPECT_FALSE(panel->parent());

    // The row comes over the network, so it is awaited first. It is counted again after the server
    // has stopped, which would show a second row that came in meanwhile.
    ASSERT_TRUE(pumpUntil([&] { return statRows(3) == 1; })) << "no stat 3 row";
    server_->stop();
    EXPECT_EQ(statRows(3), 1);
}

TEST_F(MoreGamesEndToEndTest, NewsletterOptInShowsOverTheCategoryScreen) {
    startPack({{"eml", "name,pack"}});
    ASSERT_TRUE(engagement::RetentionManager::INSTANCE);
    // The form must have loaded before it can be shown, so this is asserted apart from the call
    // that shows it.
    ASSERT_TRUE(engagement::RetentionManager::INSTANCE->optInLoaded());
    ASSERT_TRUE(engagement::RetentionManager::showEmailSignUpAd());
    harness_.advance(100);
    snapshot("newsletter_opt_in");
}

}  // namespace
}  // namespace host::testing

namespace host::testing {
namespace {

// The host's sign-up only opens a mail; a game's own sign-up form reaches the server's
// subscriptions through the direct call.
TEST_F(MoreGamesEndToEndTest, GamesSubscriptionReachesTheServer) {
    startPack({{"eml", ""}});
    hostServices().gamedataSubscribeEmail("ann@example.com", "Ann");
    // The call gives no result to check here, so the test watches the server's storage until the
    // subscription turns up.
    ASSERT_TRUE(pumpUntil([&] { return !storage_->latestSubscriptions(1).empty(); }));
    const auto row = storage_->latestSubscriptions(1).at(0);
    EXPECT_EQ(row.email, "ann@example.com");
    EXPECT_EQ(row.name, "Ann");
    // Filed under the application id of the host, not under the launcher that is running.
    EXPECT_EQ(row.gameId, "com.test.app");
    EXPECT_TRUE(runtime::recordedUrls().empty());  // no mail opened
}

}  // namespace
}  // namespace host::testing
