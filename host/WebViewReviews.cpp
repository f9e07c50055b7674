/*
 * Loads one page into a web view it owns and attaches the view to the stage once the page is
 * ready. Two flags, loaded and hidden, decide the attachment: onLoaded() and show() each set their
 * own and attach only if the other allows it, so either may come first. Links pass through
 * onNavigating(), which lets just the panel's own address through.
 */
#include "host/WebViewReviews.h"

#include "hostbase/context/SimpleURL.h"
#include "runtime/app/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/webview/LocationChangeEvent.h"
#include "runtime/webview/WebViewErrorEvent.h"

namespace host {

using hostbase::IURLHandler;
using hostbase::SimpleURL;

WebViewReviews::WebViewReviews(const std::shared_ptr<runtime::Stage>& stage,
                               const runtime::Rectangle& rect,
                               std::shared_ptr<IURLHandler> urlHandler, std::string remoteURL)
    : stage_(stage),
      rect_(rect),
      urlHandler_(std::move(urlHandler)),
      remoteURL_(std::move(remoteURL)),
      webView_(runtime::WebView::create()) {
    webView_->setViewPort(rect_);
    // The view's listeners end with the view, which this panel owns.
    webView_->addEventListener(runtime::WebViewErrorEvent::ERROR,
                               [](runtime::Event&) { runtime::trace("load error."); });
    webView_->addEventListener(runtime::Event::COMPLETE, [this](runtime::Event&) { onLoaded(); });
    webView_->addEventListener(runtime::LocationChangeEvent::LOCATION_CHANGING,
                               [this](runtime::Event& e) { onNavigating(e); });
    webView_->loadURL(remoteURL_);
}

WebViewReviews::~WebViewReviews() {
    webView_->dispose();
}

void WebViewReviews::onLoaded() {
    // Later COMPLETE events change nothing.
    if (webViewLoaded_) return;
    webViewLoaded_ = true;
    if (!hidden_) webView_->setStage(stage_.lock());
}

void WebViewReviews::onNavigating(runtime::Event& event) {
    const auto* change = dynamic_cast<runtime::LocationChangeEvent*>(&event);
    // The comparison is exact, so the same page with an added "#top" counts as another address.
    if (!change || change->location() == remoteURL_) return;
    // Cancelled even when there is no handler to pass the link to.
    event.preventDefault();
    // The store's handler decides which links it opens.
    if (urlHandler_) urlHandler_->handleURL(SimpleURL::parseString(change->location()));
}

void WebViewReviews::show() {
    hidden_ = false;
    if (webViewLoaded_) webView_->setStage(stage_.lock());
}

// Detaches the view but keeps the loaded page and flag, so show() can bring it back without
// reloading.
void WebViewReviews::hide() {
    hidden_ = true;
    webView_->setStage(nullptr);
}

}  // namespace host
