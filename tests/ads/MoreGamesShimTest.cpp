// The more-games page over a scripted web view: its address, its two forms, its close links,
// the links it hands to the store's link handler and the ones it cancels.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/MoreGamesShim.h"
#include "hostbase/context/AppContext.h"
#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "hostbase/ui/InlineCommand.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Snapshot.h"
#include "runtime/text/TextField.h"
#include "runtime/webview/WebView.h"
#include "services/QVGameDataAPI.h"
#include "testing/FakeWebViewBackend.h"
#include "testing/StageHarness.h"
#include "testing/TestOutput.h"

namespace ads {
namespace {

using hostbase::ALSettings;
using hostbase::AppContext;
using runtime::FakeWebViewBackend;
using S = hostbase::QVGameWrapperStatics;

// Records the links a store's handler is given.
class RecordingHandler : public hostbase::IURLHandler {
  public:
    void handleURL(const hostbase::SimpleURL& url) override { links.push_back(url.toString()); }
    std::vector<std::string> links;
};

class MoreGamesShimTest : public ::testing::Test {
  protected:
    // The scripted back-end has to be installed before a page is made, so that the page gets it as
    // its web view. The sink and the transport both capture this fixture, so the destructor must
    // take them out again. Developer "default" is the neutral setting that adds nothing to the
    // address.
    MoreGamesShimTest() {
        FakeWebViewBackend::install();
        S::ORIENTATION = "landscape";
        previous_ =
            hostbase::setDebugLineSink([this](std::string_view l) { lines.emplace_back(l); });
        services::QVGameDataAPI::init("com.test.app", "dev-1", "desktop");
        services::QVGameDataAPI::setTransport(
            [this](const services::QVGameDataAPI::Request& r, auto, auto) {
                // Only "logStat" requests are kept, and of those only the value of the fourth
                // field, so a test can compare the statistics sent with a plain list such as
                // {"3"}.
                if (r.kind == "logStat") stats.push_back(r.fields.at(3).second);
            });
        context = AppContext::googlePlayContext();
        context->urlHandler = handler;
        context->moreGamesBaseURL = "https://games.example/";
        context->developer = "default";
    }
    // The page goes first, while its back-end, the log sink and the service are still in place.
    // The static settings are reset last, so no orientation, render mode or setting reaches the
    // next test.
    ~MoreGamesShimTest() override {
        page.reset();
        FakeWebViewBackend::uninstall();
        hostbase::setDebugLineSink(previous_);
        services::QVGameDataAPI::resetForTests();
        S::resetStatics();
        ALSettings::clear();
    }

    // Each call replaces the page made before. An empty base makes the page use the context's
    // moreGamesBaseURL, and a non-empty one takes its place. The page is not on a stage yet, which
    // matters because loading starts only there.
    std::shared_ptr<MoreGamesShim> make(std::string base = "") {
        page = std::make_shared<MoreGamesShim>(runtime::Rectangle{0, 0, 1024, 600}, close, context,
                                               "com.test.app", std::move(base));
        page->init();
        return page;
    }
    // Made and put on the stage; the web view's back-end scripted.
    std::shared_ptr<FakeWebViewBackend> open() {
        // The order counts: the page is made, then adding it to the stage starts the load, and
        // last() returns the back-end of the newest view. The load is still pending on return, so
        // the test decides whether it completes or fails.
        make();
        harness_.stage().addChild(page);
        return FakeWebViewBackend::last();
    }
    bool logged(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    runtime::testing::StageHarness harness_;
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
    std::shared_ptr<AppContext> context;
    int closes = 0;
    // The command is built before any page exists and looks up the page only when it runs, so one
    // command serves every page a test makes. Taking the page off its parent is what leads to its
    // disposal, which tests read from disposed().
    std::shared_ptr<hostbase::InlineCommand> close =
        std::make_shared<hostbase::InlineCommand>("Close", [this] {
            ++closes;
            if (page && page->parent()) page->parent()->removeChild(page.get());
        });
    std::shared_ptr<MoreGamesShim> page;
    std::vector<std::string> stats;
    std::vector<std::string> lines;
    hostbase::DebugLineSink previous_;
};

TEST_F(MoreGamesShimTest, AddressCarriesVersionPlatformAppAndDeveloper) {
    struct Case {
        const char* name;
        std::optional<std::string> developer;
        std::string base;
        std::string address;
    };
    const Case cases[] = {
        {"developer default", "default", "", "https://games.example/v/2/googleplay/com.test.app/"},
        {"no developer", std::nullopt, "", "https://games.example/v/2/googleplay/com.test.app/"},
        {"another developer", "acme", "",
         "https://games.example/v/2/googleplay/com.test.app/acme/"},
        {"a base of its own", "default", "https://rewards.example/mg",
         "https://rewards.example/mg/v/2/googleplay/com.test.app/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one context, so the developer is set in each round before the page is
        // made and its address logged.
        context->developer = c.developer;
        EXPECT_EQ(make(c.base)->pageAddress(), c.address);
        EXPECT_TRUE(logged("MoreGames URL: " + c.address));
    }
}

TEST_F(MoreGamesShimTest, WebFormLoadsOnTheStageAndShowsOnItsFirstCompletion) {
    make();
    ASSERT_TRUE(FakeWebViewBackend::last());
    EXPECT_TRUE(FakeWebViewBackend::last()->loads().empty());  // nothing before the stage
    EXPECT_TRUE(stats.empty());
    harness_.stage().addChild(page);
    const auto web = FakeWebViewBackend::last();
    EXPECT_EQ(web->loads(), std::vector<std::string>{page->pageAddress()});
    EXPECT_EQ(page->statusText()->text(), MoreGamesShim::kLoadingText);
    EXPECT_FALSE(web->shown());
    // The statistic goes out when the page reaches the stage, not when it is made: the list was
    // empty before addChild and holds a single "3" after it.
    EXPECT_EQ(stats, std::vector<std::string>{"3"});
    harness_.tap(500, 300);  // while loading a click does nothing
    EXPECT_EQ(closes, 0);

    // Until the first completion only the loading text shows. Completion is what makes the view
    // visible, over the page's whole rectangle.
    web->completeLoad("More games");
    EXPECT_TRUE(web->shown());
    EXPECT_EQ(web->viewPort(), (runtime::Rectangle{0, 0, 1024, 600}));
    EXPECT_TRUE(logged("load complete with page title:More games"));
    EXPECT_TRUE(logged("load complete with location:" + page->pageAddress()));

    // An error after the page shows leaves it in place.
    web->failLoad("gone");
    EXPECT_TRUE(web->shown());
    // The late failure sends no further statistic either; the one from opening the page remains
    // the only one.
    EXPECT_EQ(stats.size(), 1u);
}

TEST_F(MoreGamesShimTest, LoadErrorShowsItsTextAndAClickCloses) {
    const auto web = open();
    // Failing before any completion puts the page into its error state, which is final: the
    // completion scripted further down can't bring the view back.
    web->failLoad("no connection");
    EXPECT_TRUE(page->hadError());
    EXPECT_EQ(page->statusText()->text(), MoreGamesShim::kErrorText);
    EXPECT_TRUE(logged("load error on more games page."));
    // For a person to look at: the message over the page's fill.
    const auto folder = runtime::testing::testOutputFolder("ads");
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(runtime::snapshot(*page, 1024, 600).writePng(folder / "more_games_offline.png"));
    web->completeLoad("late");  // a completion after the error leaves the view hidden
    EXPECT_FALSE(web->shown());
    // The same tap that did nothing during loading now runs the close command. The page leaves the
    // stage and its view is disposed exactly once.
    harness_.tap(500, 300);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(page->disposed());
    EXPECT_EQ(web->disposals(), 1);
    web->completeLoad("after close");  // ignored
    EXPECT_FALSE(web->shown());
}

TEST_F(MoreGamesShimTest, CloseLinksCloseAndOtherLinksGoToTheHandlerOrNowhere) {
    struct Case {
        const char* target;
        bool closes;
        std::vector<std::string> handled;
    };
    const Case cases[] = {
        {"wrapper://close/", true, {}},
        {"WRAPPER://CLOSE/", true, {}},
        {"http://wrapper.close/", true, {}},
        {"http://wrapper.close", true, {}},
        {"HTTP://Wrapper.Close/", true, {}},
        // Only begins with a close link, or is the secure scheme: no close link.
        {"wrapper://close/now", false, {}},
        {"https://wrapper.close/", false, {"https://wrapper.close/"}},
        {"https://play.google.com/store/apps/details?id=com.quillvane.velmora",
         false,
         {"https://play.google.com/store/apps/details?id=com.quillvane.velmora"}},
        {"nookdetails://2940043", false, {"nookdetails://2940043"}},
        {"samsungapps://ProductDetail/com.quillvane.velmora",
         false,
         {"samsungapps://ProductDetail/com.quillvane.velmora"}},
        // Schemes no link handler opens are cancelled and handed to nobody.
        {"javascript:alert(1)", false, {}},
        {"file:///etc/passwd", false, {}},
        {"mailto:someone@example.com", false, {}},
        {"intent://scan/#Intent;scheme=zxing;end", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        closes = 0;
        handler->links.clear();
        // Each case needs a page of its own, because a close link disposes the page it was
        // followed in.
        const auto web = open();
        web->completeLoad("More games");
        // False tells the view not to load the target. It is expected in every row, whether the
        // link closes the page, goes to the handler or is dropped.
        EXPECT_FALSE(web->navigate(c.target));  // never loads inside the page
        EXPECT_EQ(closes, c.closes ? 1 : 0);
        EXPECT_EQ(handler->links, c.handled);
        // The fixture's pointer keeps the page alive after the close command has removed it, so
        // its view can still be asked for its location.
        EXPECT_EQ(page->webView()->location(), page->pageAddress());
        // Rows that don't close leave the page on the stage, and it is removed here so that the
        // next page stands alone.
        if (page->parent()) page->parent()->removeChild(page.get());
    }
}

TEST_F(MoreGamesShimTest, ThePageItselfStaysInTheViewButNotInOtherLetterCase) {
    const auto web = open();
    web->completeLoad();
    EXPECT_TRUE(web->navigate(page->pageAddress()));
    EXPECT_TRUE(handler->links.empty());
    std::string upper = page->pageAddress();
    // The 12 is the length of "com.test.app". Changing only the case of that part is enough for
    // the address to count as another link, which is cancelled and given to the handler. Close
    // links, in contrast, match in any case.
    upper.replace(upper.find("com.test.app"), 12, "COM.TEST.APP");
    EXPECT_FALSE(web->navigate(upper));
    EXPECT_EQ(handler->links, std::vector<std::string>{upper});
}

TEST_F(MoreGamesShimTest, PageCloseRequestRunsTheCloseCommand) {
    const auto web = open();
    web->completeLoad();
    // This is the page asking for its window to be closed, a different path from following a link,
    // and it too accepts the address in capitals.
    web->requestClose("WRAPPER://CLOSE/");
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(page->parent());
    EXPECT_TRUE(page->disposed());
}

TEST_F(MoreGamesShimTest, OfflineFormShowsThePictureAndRequestsNothing) {
    struct Case {
        const char* name;
        bool useMoreGames;
        bool loc;
    };
    // Either cause is enough alone. In the second row the store does offer more games, and the
    // setting "loc" by itself still selects the offline form.
    for (const Case c :
         {Case{"no more games in the store", false, false}, Case{"setting loc", true, true}}) {
        SCOPED_TRACE(c.name);
        ALSettings::clear();
        if (c.loc) ALSettings::setSetting("loc", "true");
        context->useMoreGames = c.useMoreGames;
        stats.clear();
        closes = 0;
        const auto web = open();
        EXPECT_TRUE(web->loads().empty());
        EXPECT_EQ(stats, std::vector<std::string>{"3"});
        // The picture isn't there as soon as the page is on the stage; time has to advance before
        // picture() gives anything.
        harness_.advance(1);  // the picture loads
        ASSERT_TRUE(page->picture()) << "no " << MoreGamesShim::kLandscapePicture;
        EXPECT_EQ(page->picture()->width(), 1024);
        harness_.tap(500, 300);
        EXPECT_EQ(closes, 1);
    }
}

TEST_F(MoreGamesShimTest, OfflinePageScalesUnderForcedNoScale) {
    // The second stage is twice the page's 1024 by 600 in both directions, so the expected scale
    // is 2048 / 1024 = 2 and 1200 / 600 = 2. Without the setting the page stays at 1.
    runtime::testing::StageHarness big(2048, 1200);
    context->useMoreGames = false;
    for (const bool forced : {true, false}) {
        SCOPED_TRACE(forced);
        ALSettings::clear();
        if (forced) ALSettings::setSetting("stg", "noScaleForced");
        make();
        big.stage().addChild(page);
        EXPECT_EQ(page->scaleX(), forced ? 2 : 1);
        EXPECT_EQ(page->scaleY(), forced ? 2 : 1);
        // The page is taken off before the next round makes a new one, and before this local stage
        // is destroyed at the end of the test.
        big.stage().removeChild(page.get());
    }
}

TEST_F(MoreGamesShimTest, GpuRenderModeMovesTheAreaByTheOffset) {
    S::ctx = context;
    context->yOffset = -10;
    // In "gpu" mode an offset of -10 turns an area 580 high from 0 into one 600 high from -10, so
    // it reaches 10 past the given area at top and bottom. In "cpu" mode the offset is ignored.
    for (const auto& [mode, area] : {std::pair{"gpu", runtime::Rectangle{0, -10, 1024, 600}},
                                     std::pair{"cpu", runtime::Rectangle{0, 0, 1024, 580}}}) {
        SCOPED_TRACE(mode);
        S::renderMode = mode;
        page = std::make_shared<MoreGamesShim>(runtime::Rectangle{0, 0, 1024, 580}, close, context,
                                               "com.test.app");
        page->init();
        EXPECT_EQ(page->pageArea(), area);
        // The view has the moved area straight after init(), without the page being on a stage.
        EXPECT_EQ(page->webView()->viewPort(), area);
    }
}

}  // namespace
}  // namespace ads
