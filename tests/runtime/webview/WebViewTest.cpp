/*
 * Tests WebView's own rules with a fake back-end in place of a real page. The fixture writes each
 * event of the view into one list of strings, in order. The tests act as the application through
 * the view and as the page through the fake, which finishes, fails or navigates on request, and
 * then compare the list and the calls the fake received. Errors for refused links are raised on a
 * later loop turn, so those tests call turn first.
 */
#include "runtime/webview/WebView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Loop.h"
#include "runtime/webview/LocationChangeEvent.h"
#include "runtime/webview/WebViewErrorEvent.h"
#include "testing/FakeWebViewBackend.h"

using runtime::Event;
using runtime::FakeWebViewBackend;
using runtime::LocationChangeEvent;
using runtime::WebView;
using runtime::WebViewErrorEvent;

namespace {

constexpr const char* kPage = "https://games.example.com/v/2/googleplay/app/";

class WebViews : public ::testing::Test {
  protected:
    void SetUp() override {
        runtime::Loop::current().reset();
        runtime::Loop::current().useManualClock();
        stage = runtime::Stage::create(1024, 600);
        // Has to come before create, which takes its back-end from the installed factory. last
        // then gives the back-end made for this view.
        FakeWebViewBackend::install();
        view = WebView::create();
        fake = FakeWebViewBackend::last();
        for (const char* type : {"complete", "error", "locationChange", "locationChanging"})
            view->addEventListener(type, [this](Event& e) { events.push_back(describe(e)); });
    }
    void TearDown() override {
        view.reset();
        fake.reset();
        FakeWebViewBackend::uninstall();
        stage.reset();
        runtime::Loop::current().reset();
    }
    // Gives "type address" for location events, "type text @address" for errors and the bare type
    // for the rest, so one comparison covers order and contents.
    static std::string describe(Event& e) {
        if (const auto* l = dynamic_cast<LocationChangeEvent*>(&e))
            return e.type() + " " + l->location();
        if (const auto* err = dynamic_cast<WebViewErrorEvent*>(&e))
            return e.type() + " " + err->text() + " @" + err->location();
        return e.type();
    }
    void turn() { runtime::Loop::current().advance(1); }

    std::shared_ptr<runtime::Stage> stage;
    std::shared_ptr<WebView> view;
    std::shared_ptr<FakeWebViewBackend> fake;
    std::vector<std::string> events;
};

TEST_F(WebViews, LoadChangesLocationThenCompletesOrFails) {
    ASSERT_TRUE(fake);
    // The list compared at the end has no entry for this call, which shows that it raised no
    // event.
    fake->completeLoad("stray");  // nothing is loading: ignored
    view->loadURL(kPage);
    EXPECT_EQ(view->location(), kPage);
    EXPECT_TRUE(view->loading());
    EXPECT_EQ(fake->loads(), std::vector<std::string>{kPage});
    fake->completeLoad("More games");
    EXPECT_EQ(view->title(), "More games");
    EXPECT_FALSE(view->loading());

    view->loadURL("http://news.example.com/feed");
    EXPECT_EQ(view->title(), "");  // a new page has no title until it loads
    fake->failLoad("no connection");
    // Each load announces its new location first and then ends in one complete or one error. The
    // error carries the address that failed.
    EXPECT_EQ(events,
              (std::vector<std::string>{std::string("locationChange ") + kPage, "complete",
                                        "locationChange http://news.example.com/feed",
                                        "error no connection @http://news.example.com/feed"}));
}

TEST_F(WebViews, OnlyWebAndStoreLinksLoad) {
    const struct {
        const char* url;
        bool loadable;
    } cases[] = {
        {"http://a.example/", true},
        {"HTTPS://a.example/x?y=1", true},
        {"market://details?id=x", true},
        {"itms-apps://itunes.example/app", true},
        {"amzn://apps/android?p=x", true},
        {"wrapper://close/", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"http:///nohost", false},
        {"https:", false},
        {"no-scheme.example", false},
        {"https://a.example/\nx", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(WebView::isLoadable(c.url), c.loadable) << c.url;

    view->loadURL(kPage);
    // Drops the locationChange of the first load, so that the list holds just what the refused
    // link causes.
    events.clear();
    runtime::LogCapture log;
    view->loadURL("javascript:alert(1)");
    EXPECT_TRUE(events.empty());  // the error comes on the next loop turn
    turn();
    EXPECT_EQ(events, std::vector<std::string>{
                          "error Unsupported link: javascript:alert(1) @javascript:alert(1)"});
    EXPECT_EQ(view->location(), kPage);
    // The one load is the first page: a refused link never reaches the back-end and leaves the
    // location as it was.
    EXPECT_EQ(fake->loads().size(), 1u);
    EXPECT_TRUE(log.contains("refused"));
}

TEST_F(WebViews, PageNavigationsCanBeCancelled) {
    // Keep the page's own address, catch everything else (as a close link catcher does).
    std::vector<std::string> caught;
    view->addEventListener(LocationChangeEvent::LOCATION_CHANGING, [&](Event& e) {
        const auto& target = static_cast<LocationChangeEvent&>(e).location();
        EXPECT_TRUE(e.cancelable());
        if (target != kPage) {
            e.preventDefault();
            caught.push_back(target);
        }
    });
    view->loadURL(kPage);  // loadURL itself raises no locationChanging
    fake->completeLoad("t");
    // navigate plays a link followed in the page and returns whether the view let it go ahead.
    EXPECT_FALSE(fake->navigate("wrapper://close/"));
    EXPECT_FALSE(fake->navigate("https://store.example/app"));
    EXPECT_EQ(view->location(), kPage);
    EXPECT_EQ(view->title(), "t");
    // The listener lets the page's own address through, so this one is loaded again and raises
    // locationChange, though the address is the same.
    EXPECT_TRUE(fake->navigate(kPage));
    EXPECT_EQ(caught, (std::vector<std::string>{"wrapper://close/", "https://store.example/app"}));
    EXPECT_EQ(fake->loads(), (std::vector<std::string>{kPage, kPage}));
    // Cancelled navigations leave a locationChanging with no locationChange after it.
    EXPECT_EQ(events, (std::vector<std::string>{std::string("locationChange ") + kPage, "complete",
                                                "locationChanging wrapper://close/",
                                                "locationChanging https://store.example/app",
                                                std::string("locationChanging ") + kPage,
                                                std::string("locationChange ") + kPage}));
}

TEST_F(WebViews, UncancelledNavigationToARefusedLinkRaisesError) {
    view->loadURL(kPage);
    events.clear();
    // Nobody cancels here. The navigation is still stopped, because the scheme is not one that may
    // load.
    EXPECT_FALSE(fake->navigate("mailto:x@example.com"));
    turn();
    // locationChanging comes first, so a listener gets its chance to catch a link before it is
    // refused.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "locationChanging mailto:x@example.com",
                          "error Unsupported link: mailto:x@example.com @mailto:x@example.com"}));
    EXPECT_EQ(view->location(), kPage);
}

TEST_F(WebViews, ShowsAndHidesOverTheStageInItsViewPort) {
    // Set before there is a stage, so the view has to keep it and hand it over when it is shown.
    view->setViewPort({10, 20, 300, 200});
    EXPECT_FALSE(fake->shown());
    view->setStage(stage);
    EXPECT_TRUE(fake->shown());
    EXPECT_EQ(fake->stage(), stage);
    EXPECT_EQ(view->stage(), stage);
    EXPECT_EQ(fake->viewPort(), (runtime::Rectangle{10, 20, 300, 200}));
    view->setViewPort({0, 0, 1024, 600});  // moves while shown
    EXPECT_EQ(fake->viewPort(), (runtime::Rectangle{0, 0, 1024, 600}));
    {
        runtime::LogCapture log;
        // A negative width is refused with a log entry, and the earlier viewport stays.
        view->setViewPort({0, 0, -1, 5});
        EXPECT_TRUE(log.contains("viewport"));
        EXPECT_EQ(view->viewPort(), (runtime::Rectangle{0, 0, 1024, 600}));
    }
    view->setStage(nullptr);
    EXPECT_FALSE(fake->shown());
    EXPECT_EQ(view->stage(), nullptr);
}

TEST_F(WebViews, ReloadStopAndHistoryBack) {
    EXPECT_FALSE(view->isHistoryBackEnabled());
    view->reload();  // nothing loaded yet
    // With no location there is nothing to reload, and the back-end is not called.
    EXPECT_TRUE(fake->loads().empty());
    view->loadURL("https://a.example/");
    view->loadURL("https://b.example/");
    EXPECT_EQ(fake->stops(), 1);  // the second load stopped the first
    view->stop();
    // The load of the second page was still pending, so this stop reaches the back-end.
    EXPECT_EQ(fake->stops(), 2);
    view->stop();  // nothing loading
    EXPECT_EQ(fake->stops(), 2);
    fake->completeLoad("late");  // after stop: ignored
    // The late completion sets no title, since stop ended the load it belongs to.
    EXPECT_EQ(view->title(), "");
    view->reload();
    // stop keeps the location, so reload asks for the second page again.
    EXPECT_EQ(fake->loads().back(), "https://b.example/");
    ASSERT_TRUE(view->isHistoryBackEnabled());
    events.clear();
    view->historyBack();
    EXPECT_EQ(view->location(), "https://a.example/");
    // The history held two pages and is now at the first, with nothing further back.
    EXPECT_FALSE(view->isHistoryBackEnabled());
    EXPECT_EQ(events, std::vector<std::string>{"locationChange https://a.example/"});
}

TEST_F(WebViews, DisposeReleasesOnceAndIgnoresLateEvents) {
    view->setStage(stage);
    view->loadURL(kPage);
    view->dispose();
    view->dispose();
    EXPECT_TRUE(view->disposed());
    EXPECT_EQ(fake->disposals(), 1);
    // The page was still loading, so dispose stops it, and the second dispose does not stop it
    // again.
    EXPECT_EQ(fake->stops(), 1);
    EXPECT_FALSE(fake->shown());
    EXPECT_FALSE(fake->attached());
    // Everything after this must leave the list empty, whether it comes from the back-end or from
    // the caller.
    events.clear();
    fake->completeLoad("late");
    fake->failLoad("late");
    EXPECT_FALSE(fake->navigate("https://x.example/"));
    // On a live view this would raise an error on the next loop turn. The turn below shows that
    // none was queued.
    view->loadURL("javascript:x");
    view->setStage(stage);
    turn();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(fake->shown());
    EXPECT_EQ(fake->loads().size(), 1u);
}

TEST_F(WebViews, ListenerMayDisposeAndDropTheView) {
    view->addEventListener(Event::COMPLETE, [this](Event&) {
        view->dispose();
        // Drops the fixture's reference while the view is still dispatching, so the view has to
        // stay alive until the dispatch returns.
        view.reset();
    });
    view->loadURL(kPage);
    fake->completeLoad("t");
    EXPECT_EQ(view, nullptr);
    // The dispose in the listener is the one that counts. Destroying the view afterwards must not
    // dispose the back-end again.
    EXPECT_EQ(fake->disposals(), 1);
}

TEST_F(WebViews, PurgingAnOwnerDisposesItsViews) {
    const auto owner = runtime::newOwnerId();
    std::shared_ptr<WebView> moduleView;
    {
        runtime::OwnerScope scope(owner);
        moduleView = WebView::create();
    }
    // A second back-end: fake still belongs to the host's view from SetUp.
    const auto moduleFake = FakeWebViewBackend::last();
    // Shown before the purge, so the check below proves that the purge hid it.
    moduleView->setStage(stage);
    runtime::purgeOwner(owner);
    EXPECT_TRUE(moduleView->disposed());
    EXPECT_FALSE(moduleFake->shown());
    EXPECT_EQ(moduleFake->disposals(), 1);
    EXPECT_FALSE(view->disposed());  // the host's view stays
}

}  // namespace
