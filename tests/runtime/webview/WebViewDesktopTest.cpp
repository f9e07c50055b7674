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
#include "runtime/webview/WebViewPanel.h"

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

TEST_F(DesktopWebView, LoadCompletesOnTheNextTurnWithTheAddressAsTitle) {
    int completions = 0;
    view->addEventListener(Event::COMPLETE, [&](Event&) { ++completions; });
    view->loadURL(kPage);
    EXPECT_EQ(completions, 0);
    runtime::Loop::current().advance(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(view->title(), kPage);

    view->loadURL("https://other.example/");
    view->stop();  // drops the pending completion
    runtime::Loop::current().advance(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(DesktopWebView, PanelCoversTheViewPortOnTopOfTheStage) {
    view->loadURL(kPage);
    EXPECT_EQ(backend->panel(), nullptr);
    view->setStage(stage);
    const auto panel = backend->panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), panel);
    EXPECT_EQ(panel->x(), 100);
    EXPECT_EQ(panel->y(), 50);
    EXPECT_EQ(panel->addressField()->text(), kPage);
    EXPECT_NE(stage->hitTarget({400, 300}), content);  // the page covers the content
    EXPECT_EQ(stage->hitTarget({50, 300}), content);   // outside the viewport

    stage->addChild(std::make_shared<runtime::Sprite>());
    view->setViewPort({0, 0, 300, 200});  // moves and comes back on top
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), panel);
    EXPECT_EQ(panel->x(), 0);

    view->loadURL("https://next.example/");
    EXPECT_EQ(panel->address(), "https://next.example/");
    view->setStage(nullptr);
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_EQ(backend->panel(), nullptr);
    EXPECT_EQ(stage->hitTarget({400, 300}), content);
}

TEST_F(DesktopWebView, CloseControlRaisesTheCloseLinkAndHidesUnlessCancelled) {
    std::vector<std::string> changing;
    bool cancel = true;
    view->addEventListener(LocationChangeEvent::LOCATION_CHANGING, [&](Event& e) {
        changing.push_back(static_cast<LocationChangeEvent&>(e).location());
        if (cancel) e.preventDefault();
    });
    view->loadURL(kPage);
    view->setStage(stage);
    tap(*backend->panel()->closeControl());
    EXPECT_EQ(changing, std::vector<std::string>{"wrapper://close/"});
    EXPECT_EQ(view->stage(), stage);  // the listener decides
    ASSERT_TRUE(backend->panel());
    EXPECT_EQ(view->location(), kPage);

    cancel = false;
    tap(*backend->panel()->closeControl());
    EXPECT_EQ(changing.size(), 2u);
    EXPECT_EQ(view->stage(), nullptr);
    EXPECT_EQ(backend->panel(), nullptr);
    EXPECT_EQ(view->location(), kPage);
}

TEST_F(DesktopWebView, OpenInBrowserHandsThePageToTheSystem) {
    view->loadURL(kPage);
    view->setStage(stage);
    tap(*backend->panel()->openControl());
    EXPECT_EQ(runtime::recordedUrls(), std::vector<std::string>{kPage});
    EXPECT_EQ(view->stage(), stage);  // the panel stays
}

TEST_F(DesktopWebView, DisposeTakesThePanelAwayOnce) {
    view->loadURL(kPage);
    view->setStage(stage);
    const auto panel = backend->panel();
    const int children = stage->numChildren();
    view->dispose();
    view->dispose();
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_EQ(stage->numChildren(), children - 1);
    int completions = 0;
    view->addEventListener(Event::COMPLETE, [&](Event&) { ++completions; });
    runtime::Loop::current().advance(1);  // the pending completion is dropped
    EXPECT_EQ(completions, 0);
    // A click on a panel that outlived its view and back-end does nothing.
    view.reset();
    backend.reset();
    runtime::MouseEvent click(runtime::MouseEvent::CLICK);
    panel->closeControl()->dispatchEvent(click);
    EXPECT_EQ(panel->parent(), nullptr);
}

TEST(DesktopWebViewDefault, CreateUsesTheDesktopPanel) {
    runtime::setWebViewBackendFactory(nullptr);
    const auto view = WebView::create();
    EXPECT_FALSE(view->disposed());
}

}  // namespace
