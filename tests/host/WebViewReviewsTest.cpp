// The news-feed panel: loading at once, attaching on the first load unless hidden, links
// handed to the link handler, load errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MultiFixture.h"
#include "host/WebViewReviews.h"
#include "runtime/app/Trace.h"
#include "testing/FakeWebViewBackend.h"
#include "testing/StageHarness.h"

namespace host::testing {
namespace {

// Both the page that the panel loads and the one address at which its navigation stays inside the
// view.
constexpr const char* kPage = "https://data.quillvane.example/newsfeed/desktop/news";

class WebViewReviewsTest : public ::testing::Test {
  protected:
    // The fake must be in place before a panel is made, since the panel creates its web view and
    // starts loading in its constructor.
    WebViewReviewsTest() { runtime::FakeWebViewBackend::install(); }
    ~WebViewReviewsTest() override { runtime::FakeWebViewBackend::uninstall(); }

    std::unique_ptr<WebViewReviews> panel() {
        auto p = std::make_unique<WebViewReviews>(harness_.stagePtr(), rect_, links_, kPage);
        // last() gives the newest backend, so it is read after the constructor has run. A second
        // panel in the same test would replace fake_.
        fake_ = runtime::FakeWebViewBackend::last();
        return p;
    }

    runtime::testing::StageHarness harness_;
    runtime::Rectangle rect_{10, 20, 300, 200};
    std::shared_ptr<RecordingURLHandler> links_ = std::make_shared<RecordingURLHandler>();
    std::shared_ptr<runtime::FakeWebViewBackend> fake_;
};

TEST_F(WebViewReviewsTest, LoadsAtOnceAndGoesOnTheStageWhenLoaded) {
    const auto p = panel();
    ASSERT_TRUE(fake_);
    EXPECT_EQ(fake_->loads(), std::vector<std::string>{kPage});
    EXPECT_FALSE(fake_->shown());
    p->show();  // not loaded yet: nothing to show
    EXPECT_FALSE(fake_->shown());
    fake_->completeLoad();
    EXPECT_TRUE(p->webViewLoaded());
    EXPECT_TRUE(fake_->shown());
    // By the time the view is shown it has the panel's rectangle and stage, so it needs no further
    // placing.
    EXPECT_EQ(fake_->viewPort(), rect_);
    EXPECT_EQ(fake_->stage(), harness_.stagePtr());
    p->hide();
    EXPECT_FALSE(fake_->shown());
    p->show();
    EXPECT_TRUE(fake_->shown());
}

TEST_F(WebViewReviewsTest, HiddenBeforeItsFirstLoadItStaysOffTheStage) {
    const auto p = panel();
    // Hiding is remembered across the load: completeLoad marks the page as loaded without
    // attaching it, and a later show() attaches it with no second load.
    p->hide();
    fake_->completeLoad();
    EXPECT_TRUE(p->webViewLoaded());
    EXPECT_FALSE(fake_->shown());
    p->show();
    EXPECT_TRUE(fake_->shown());
}

TEST_F(WebViewReviewsTest, NavigationsToOtherAddressesGoToTheLinkHandler) {
    struct Case {
        std::string link;
        bool stays;
    };
    const auto p = panel();
    fake_->completeLoad();
    // The whole address counts, not the host: a neighbouring page under the same folder is handed
    // over as well. The panel does not choose by scheme; that is left to the handler.
    for (const auto& c : {Case{kPage, true}, Case{"https://store.example/velmora", false},
                          Case{"nookdetails://2940043", false},
                          Case{"https://data.quillvane.example/newsfeed/desktop/other", false},
                          Case{"file:///etc/passwd", false}}) {
        SCOPED_TRACE(c.link);
        links_->links.clear();
        // True lets the view navigate by itself, false stops it. A link is therefore either
        // followed here or handed over, never both.
        EXPECT_EQ(fake_->navigate(c.link), c.stays);
        if (c.stays) {
            EXPECT_TRUE(links_->links.empty());
        } else {
            EXPECT_EQ(links_->links, std::vector<std::string>{c.link});
        }
    }
    // The refused navigations leave the loaded page on the stage.
    EXPECT_TRUE(fake_->shown());
}

TEST_F(WebViewReviewsTest, ALoadErrorIsTracedAndShowsNothing) {
    runtime::TraceCapture trace;
    const auto p = panel();
    fake_->failLoad("no connection");
    EXPECT_NE(std::find(trace.lines().begin(), trace.lines().end(), "load error."),
              trace.lines().end());
    // After a failed load there is no page to attach, so show() changes nothing and the panel
    // still counts as not loaded.
    p->show();
    EXPECT_FALSE(fake_->shown());
    EXPECT_FALSE(p->webViewLoaded());
}

}  // namespace
}  // namespace host::testing
