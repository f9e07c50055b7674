/*
 * Keeps a web view's location, history, loading and shown state in step between its listeners and
 * its back-end. New locations pass through go, which checks the link, starts the load and raises
 * "locationChange"; reload alone goes straight to the back-end. Outcomes come back through the
 * page methods. A listener may drop the last reference or dispose the view, so these methods hold
 * a reference to it while dispatching and test disposed_ again before going on.
 */
#include "runtime/webview/WebView.h"

#include <array>
#include <cmath>
#include <set>

#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/net/OpenUrl.h"
#include "runtime/time/Loop.h"
#include "runtime/webview/LocationChangeEvent.h"
#include "runtime/webview/WebViewErrorEvent.h"

namespace runtime {

namespace {

// Holds raw pointers: the constructor enters a view and dispose, which the destructor also calls,
// takes it out, so none outlives its view.
std::set<WebView*>& liveViews() {
    static std::set<WebView*> views;
    return views;
}

bool validViewPort(const Rectangle& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
           std::isfinite(r.height) && r.width >= 0 && r.height >= 0;
}

}  // namespace

bool WebView::isLoadable(std::string_view url) {
    for (const char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    const std::string scheme = urlScheme(url);
    const std::string_view rest = url.substr(scheme.size() + (scheme.empty() ? 0 : 1));
    if (scheme == "http" || scheme == "https")
        return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
    static constexpr std::array<std::string_view, 5> stores = {"market", "itms", "itms-apps",
                                                               "itms-appss", "amzn"};
    for (const auto store : stores)
        if (scheme == store) return !rest.empty();
    return false;
}

std::shared_ptr<WebView> WebView::create() {
    return create(createWebViewBackend());
}

std::shared_ptr<WebView> WebView::create(std::shared_ptr<WebViewBackend> backend) {
    auto view = std::make_shared<WebView>(Key{}, std::move(backend));
    // Only possible once the shared_ptr exists, so not in the constructor; until then the
    // back-end's reports go nowhere.
    if (view->backend_) view->backend_->view_ = view;
    return view;
}

WebView::WebView(Key, std::shared_ptr<WebViewBackend> backend)
    : backend_(std::move(backend)), owner_(currentOwner()) {
    // A function static, so the purger is registered once, with the first view, and not for each
    // one.
    static const int purger = addOwnerPurger(&WebView::purge);
    (void)purger;
    if (!backend_) {
        logError("WebView", "created without a back-end; it stays empty");
        // Counts as disposed from the start, so later calls return before they reach the null
        // back-end.
        disposed_ = true;
        return;
    }
    liveViews().insert(this);
}

WebView::~WebView() {
    dispose();
}

void WebView::purge(OwnerId owner) {
    // Collected first, because dispose erases from the set being walked. The pointers are weak, as
    // disposing one view may destroy another.
    std::vector<std::weak_ptr<EventDispatcher>> doomed;
    for (WebView* view : liveViews())
        if (view->owner_ == owner) doomed.push_back(view->weak_from_this());
    for (const auto& weak : doomed)
        if (const auto view = weak.lock()) static_cast<WebView&>(*view).dispose();
}

void WebView::dispose() {
    if (disposed_) return;
    disposed_ = true;
    liveViews().erase(this);
    // The back-end is taken out and cut off from the view before it is stopped and hidden, so
    // whatever it reports during that reaches no listener.
    const auto backend = std::move(backend_);
    backend->view_.reset();
    if (loading_) backend->stop();
    if (shown_) backend->hide();
    backend->dispose();
    loading_ = shown_ = false;
    stage_.reset();
    removeAllEventListeners();
}

void WebView::setViewPort(const Rectangle& viewPort) {
    if (!validViewPort(viewPort)) {
        logError("WebView", "viewport with a negative or non-finite side ignored");
        return;
    }
    // Kept while hidden too; setStage passes it on when the view is next shown.
    viewPort_ = viewPort;
    if (shown_) {
        if (const auto s = stage()) backend_->show(s, viewPort_);
    }
}

void WebView::setStage(const std::shared_ptr<Stage>& stage) {
    if (disposed_) return;
    stage_ = stage;
    if (stage) {
        shown_ = true;
        backend_->show(stage, viewPort_);
    } else if (shown_) {
        shown_ = false;
        backend_->hide();
    }
}

void WebView::loadURL(std::string_view url) {
    if (disposed_) return;
    go(std::string(url), true);
}

void WebView::reload() {
    if (disposed_ || location_.empty()) return;
    // Adds no history entry, raises no "locationChange" and leaves the old title until the page
    // completes.
    loading_ = true;
    backend_->load(location_);
}

void WebView::stop() {
    if (disposed_ || !loading_) return;
    loading_ = false;
    backend_->stop();
}

void WebView::historyBack() {
    if (disposed_ || !isHistoryBackEnabled()) return;
    // Both entries go, because go adds the target again: from A, B it removes B, takes A out and
    // pushes it back, leaving just A.
    history_.pop_back();
    const std::string previous = history_.back();
    history_.pop_back();
    go(previous, true);
}

bool WebView::go(const std::string& url, bool addToHistory) {
    if (!isLoadable(url)) {
        refuse(url);
        return false;
    }
    // The old load is stopped first, so its outcome is not taken for the new page's.
    if (loading_) backend_->stop();
    location_ = url;
    title_.clear();
    if (addToHistory) history_.push_back(url);
    // Set before the load starts, as pageLoaded ignores a completion while this is false.
    loading_ = true;
    const auto self = sharedAs<WebView>();  // a listener may drop the last reference
    backend_->load(url);
    LocationChangeEvent changed(LocationChangeEvent::LOCATION_CHANGE, url);
    dispatchEvent(changed);
    return true;
}

void WebView::refuse(const std::string& url) {
    logWarning("WebView", "refused to load " + url + ": not an http, https or store link");
    std::weak_ptr<WebView> weak = sharedAs<WebView>();
    // Posted so that "error" never arises inside the caller's own loadURL; the view may be gone or
    // disposed by then.
    Loop::current().post([weak, url] {
        const auto view = weak.lock();
        if (!view || view->disposed_) return;
        WebViewErrorEvent error("Unsupported link: " + url, url);
        view->dispatchEvent(error);
    });
}

void WebView::pageLoaded(std::string title) {
    // A completion that arrives after stop is dropped here, whatever the back-end does.
    if (disposed_ || !loading_) return;
    loading_ = false;
    title_ = std::move(title);
    const auto self = sharedAs<WebView>();
    Event complete(Event::COMPLETE);
    dispatchEvent(complete);
}

void WebView::pageFailed(std::string text) {
    if (disposed_) return;
    loading_ = false;
    const auto self = sharedAs<WebView>();
    WebViewErrorEvent error(std::move(text), location_);
    dispatchEvent(error);
}

bool WebView::pageNavigating(std::string url) {
    if (disposed_) return false;
    const auto self = sharedAs<WebView>();
    LocationChangeEvent changing(LocationChangeEvent::LOCATION_CHANGING, url);
    // The second test catches a listener that disposed the view without cancelling.
    if (!dispatchEvent(changing) || disposed_) return false;
    return go(url, true);
}

void WebView::pageClosing(std::string closeLink) {
    if (disposed_) return;
    const auto self = sharedAs<WebView>();
    LocationChangeEvent changing(LocationChangeEvent::LOCATION_CHANGING, std::move(closeLink));
    if (!dispatchEvent(changing) || disposed_) return;
    // Only hides: the back-end, page and history stay, so a later setStage shows the view again.
    setStage(nullptr);
}

}  // namespace runtime
