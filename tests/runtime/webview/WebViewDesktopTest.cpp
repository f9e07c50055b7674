/*
 * Tests WebView together with the desktop back-end, which shows a page as a panel of display
 * objects on the stage. Taps go through the stage's pointer input, so they also check that the
 * controls can be hit. Completions arrive later than loadURL: the tests advance the manual clock
 * for store links and pump the loop until a loopback server has answered for fetched pages. Opened
 * addresses are recorded and read back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/net/OpenUrl.h"
#include "runtime/text/TextField.h"
#include "runtime/time/Loop.h"
#include "runtime/webview/DesktopWebViewBackend.h"
#include "runtime/webview/LocationChangeEvent.h"
#include "runtime/webview/WebView.h"
#include "runtime/webview/WebViewErrorEvent.h"
#include "runtime/webview/WebViewPanel.h"
#include "testing/LoopPump.h"
#include "testing/LoopbackServer.h"
#include "testing/StageHarness.h"

using runtime::DesktopWebViewBackend;
using runtime::Event;
using runtime::LocationChangeEvent;
using runtime::WebView;

namespace {

constexpr const char* kPage = "https://games.example.com/more/";

class DesktopWebView : public ::testing::Test {
  protected:
    void SetUp() override {
        runtime::Loop::current().reset();
        runtime::Loop::current().useManualClock();
        runtime::setOpenUrlRecording(true);
        runtime::clearRecordedUrls();
        stage = runtime::Stage::create(1024, 600);
        content = stage->addChild(std::make_shared<runtime::Sprite>());
        // The fill covers the whole stage, so a hit test finds this sprite wherever the panel does
        // not lie over it.
        content->graphics().beginFill(0x00FF00);
        content->graphics().drawRect(0, 0, 1024, 600);
        backend = std::make_shared<DesktopWebViewBackend>();
        view = WebView::create(backend);
        view->setViewPort({100, 50, 600, 400});
    }
    void TearDown() override {
        view.reset();
        backend.reset();
        content.reset();
        stage.reset();
        runtime::clearRecordedUrls();
        runtime::Loop::current().reset();
    }
    // Presses and releases at one point, 5 units inside the control, so the stage sees a click.
    // The control has to be on the stage, at least that large and not covered.
    void tap(const runtime::Sprite& control) {
        const auto p = control.localToGlobal({5, 5});
        stage->pointerDown(p.x, p.y);
        stage->pointerUp(p.x, p.y);
    }

    std::shared_ptr<runtime::Stage> stage;
    std::shared_ptr<runtime::Sprite> content;
    std::shared_ptr<DesktopWebViewBackend> backend;
    std::shared_ptr<WebView> view;
};

TEST_F(DesktopWebView, StoreLinkCompletesOnTheNextTurnWithTheAddressAsTitle) {
    constexpr const char* kStore = "market://details?id=com.example.game";
    int completions = 0;
    view->addEventListener(Event::COMPLETE, [&](Event&) { ++completions; });
    view->loadURL(kStore);
    // Listeners must not be called from inside loadURL, so the count is still 0 until the loop
    // turns.
    EXPECT_EQ(completions, 0);
    runtime::Loop::current().advance(1);
    EXPECT_EQ(completions, 1);
    // There is no page to take a title from, so the address stands in.
    EXPECT_EQ(view->title(), kStore);

    view->loadURL("amzn://apps/android?p=com.example.game");
    view->stop();  // drops the pending completion
    runtime::Loop::current().advance(1);
    // The count is still the one from the first link.
    EXPECT_EQ(completions, 1);
}

TEST_F(DesktopWebView, WebPageIsFetchedAndShownWithItsLinksAsEntries) {
    qvtest::LoopbackServer server;
    server.script("/more/", qvtest::ScriptedReply::text(
                                "<html><head><title>Our games</title></head><body>"
                                "<h1>Pick one</h1><p>Two games &amp; a way back.</p>"
                                "<a href=\"https://store.example/a\">Game A</a>"
                                "<a href=\"market://details?id=b\">Game B</a>"
                                "<a href=\"wrapper://close/\">Back</a></body></html>"));
    std::vector<std::string> changing;
    int completions = 0, errors = 0;
    view->addEventListener(Event::COMPLETE, [&](Event&) { ++completions; });
    view->addEventListener("error", [&](Event&) { ++errors; });
    view->addEventListener(LocationChangeEvent::LOCATION_CHANGING, [&](Event& e) {
        changing.push_back(static_cast<LocationChangeEvent&>(e).location());
        // Cancelling keeps the current page in place, so the remaining entries are still there for
        // the next taps.
        e.preventDefault();
    });
    view->loadURL(server.url("/more/"));
    view->setStage(stage);
    // Waits for either outcome, so an error ends the wait at once and shows up in the next check.
    ASSERT_TRUE(pumpUntil([&] { return completions + errors > 0; }));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(view->title(), "Our games");
    // The panel's page, which hides the fixture's member of the same name in this test.
    const auto& content = *backend->panel()->pageContent();
    ASSERT_EQ(content.numChildren(), 5);  // heading, text and three entries
    for (const int i : {0, 1, 2}) {
        // Entries are named by their position among the links, from link0, not by their position
        // among the page's children.
        const auto entry =
            runtime::testing::StageHarness::find(content, "link" + std::to_string(i));
        ASSERT_TRUE(entry) << i;
        tap(static_cast<runtime::Sprite&>(*entry));
    }
    EXPECT_EQ(changing, (std::vector<std::string>{"https://store.example/a",
                                                  "market://details?id=b", "wrapper://close/"}));
    EXPECT_EQ(view->location(), server.url("/more/"));  // every navigation was cancelled
}

TEST_F(DesktopWebView, PageThatCannotBeFetchedIsAnError) {
    qvtest::LoopbackServer server;
    // The reply has a readable body, but its status 404 must still count as a failure.
    server.script("/gone/", qvtest::ScriptedReply::text("not here", 404));
    std::vector<std::string> errors;
    int completions = 0;
    view->addEventListener(Event::COMPLETE, [&](Event&) { ++completions; });
    view->addEventListener("error", [&](Event& e) {
        errors.push_back(static_cast<runtime::WebViewErrorEvent&>(e).location());
    });
    // No stage is set, so the fetch does not depend on the panel being shown.
    view->loadURL(server.url("/gone/"));
    ASSERT_TRUE(pumpUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(errors, std::vector<std::string>{server.url("/gone/")});
    EXPECT_EQ(completions, 0);
}

TEST_F(DesktopWebView, PanelCoversTheViewPortOnTopOfTheStage) {
    view->loadURL(kPage);
    // Loading alone makes no panel. It exists while the view has a stage.
    EXPECT_EQ(backend->panel(), nullptr);
    view->setStage(stage);
    const auto panel = backend->panel();
    ASSERT_TRUE(panel);
    // The last child is drawn on top and is hit first.
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), panel);
    EXPECT_EQ(panel->x(), 100);
    EXPECT_EQ(panel->y(), 50);
    EXPECT_EQ(panel->addressField()->text(), kPage);
    // The viewport spans x from 100 to 700 and y from 50 to 450, so (400, 300) is inside and (50,
    // 300) is left of it.
    EXPECT_NE(stage->hitTarget({400, 300}), content);  // the page covers the content
    EXPECT_EQ(stage->hitTarget({50, 300}), content);   // outside the viewport

    // Added after the panel and therefore above it until the viewport is set again.
    stage->addChild(std::make_shared<runtime::Sprite>());
    view->setViewPort({0, 0, 300, 200});  // moves and comes back on top
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), panel);
    EXPECT_EQ(panel->x(), 0);

    // A load while the panel is shown changes the address of that same panel.
    view->loadURL("https://next.example/");
    EXPECT_EQ(panel->address(), "https://next.example/");
    view->setStage(nullptr);
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_EQ(backend->panel(), nullptr);
    // With the panel gone, the point it covered belongs to the content again.
    EXPECT_EQ(stage->hitTarget({400, 300}), content);
}

TEST_F(DesktopWebView, CloseControlRaisesTheCloseLinkAndHidesUnlessCancelled) {
    std::vector<std::string> changing;
    // The listener reads this flag by reference, so the same listener first cancels the close and
    // later lets it happen.
    bool cancel = true;
    view->addEventListener(LocationChangeEvent::LOCATION_CHANGING, [&](Event& e) {
        changing.push_back(static_cast<LocationChangeEvent&>(e).location());
        if (cancel) e.preventDefault();
    });
    view->loadURL(kPage);
    view->setStage(stage);
    tap(*backend->panel()->closeControl());
    EXPECT_EQ(changing, std::vector<std::string>{"wrapper://close/"});
    // The cancelled close leaves the view on the stage with its panel.
    EXPECT_EQ(view->stage(), stage);  // the listener decides
    ASSERT_TRUE(backend->panel());
    EXPECT_EQ(view->location(), kPage);

    cancel = false;
    tap(*backend->panel()->closeControl());
    EXPECT_EQ(changing.size(), 2u);
    // The uncancelled close takes the view off the stage, as setStage(nullptr) would.
    EXPECT_EQ(view->stage(), nullptr);
    EXPECT_EQ(backend->panel(), nullptr);
    // The close link is announced but never becomes the location, even when nobody cancels it.
    EXPECT_EQ(view->location(), kPage);
}

TEST_F(DesktopWebView, OpenInBrowserHandsThePageToTheSystem) {
    view->loadURL(kPage);
    view->setStage(stage);
    tap(*backend->panel()->openControl());
    EXPECT_EQ(runtime::recordedUrls(), std::vector<std::string>{kPage});
    // Opening the page outside does not count as closing, unlike the close control.
    EXPECT_EQ(view->stage(), stage);  // the panel stays
}

TEST_F(DesktopWebView, DisposeTakesThePanelAwayOnce) {
    view->loadURL(kPage);
    view->setStage(stage);
    // Holds the panel beyond the life of the view and the back-end, which the click at the end
    // needs.
    const auto panel = backend->panel();
    const int children = stage->numChildren();
    view->dispose();
    view->dispose();
    EXPECT_EQ(panel->parent(), nullptr);
    // One child fewer after two calls: the second dispose must not remove anything else.
    EXPECT_EQ(stage->numChildren(), children - 1);
    int completions = 0;
    view->addEventListener(Event::COMPLETE, [&](Event&) { ++completions; });
    runtime::Loop::current().advance(1);  // the pending completion is dropped
    EXPECT_EQ(completions, 0);
    // A click on a panel that outlived its view and back-end does nothing.
    view.reset();
    backend.reset();
    // Sent straight to the control, because the panel is off the stage and pointer input can no
    // longer reach it.
    runtime::MouseEvent click(runtime::MouseEvent::CLICK);
    panel->closeControl()->dispatchEvent(click);
    EXPECT_EQ(panel->parent(), nullptr);
}

TEST(DesktopWebViewDefault, CreateUsesTheDesktopPanel) {
    // Clears any factory set earlier in the process, so create has to fall back to its default.
    runtime::setWebViewBackendFactory(nullptr);
    const auto view = WebView::create();
    EXPECT_FALSE(view->disposed());
}

}  // namespace
