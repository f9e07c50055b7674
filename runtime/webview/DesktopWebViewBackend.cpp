/*
 * Loads a link, keeps what was read of the page, and draws it in a panel while shown, telling the
 * view the outcome through the base class's report calls. Each load takes a new generation number,
 * and its result counts only while that number is current, so a stop, a dispose or a newer load
 * silences it. Address and page are kept apart from the panel, so a page can finish while hidden
 * and show fills a new panel from them. Callbacks hold the back-end weakly and do not keep it
 * alive.
 */
#include "runtime/webview/DesktopWebViewBackend.h"

#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/net/OpenUrl.h"
#include "runtime/net/WebLoader.h"
#include "runtime/time/Loop.h"
#include "runtime/webview/WebViewPanel.h"

namespace runtime {

namespace {

// The back-end must already be owned by a shared_ptr, else shared_from_this throws; so this cannot
// be used from the constructor or destructor.
std::weak_ptr<DesktopWebViewBackend> weakSelf(DesktopWebViewBackend& backend) {
    return std::static_pointer_cast<DesktopWebViewBackend>(backend.shared_from_this());
}

}  // namespace

DesktopWebViewBackend::DesktopWebViewBackend(std::string closeLink)
    : closeLink_(std::move(closeLink)) {}

DesktopWebViewBackend::~DesktopWebViewBackend() {
    hide();
}

void DesktopWebViewBackend::load(const std::string& url) {
    address_ = url;
    page_ = {};
    if (panel_) {
        panel_->setAddress(url);
        panel_->setPage({});
    }
    // Loading A takes 1 and then B takes 2: a late reply for A still carries 1 and is dropped.
    const auto generation = ++generation_;
    const std::string scheme = urlScheme(url);
    if (scheme == "http" || scheme == "https") {
        if (!loader_) loader_ = std::make_unique<WebLoader>();
        const auto weak = weakSelf(*this);
        loader_->onComplete = [weak, generation](const WebResponse& reply) {
            if (const auto self = weak.lock()) self->fetched(generation, reply.body);
        };
        loader_->onIoError = [weak, generation](const std::string& message, const WebResponse&) {
            const auto self = weak.lock();
            if (!self || self->generation_ != generation) return;
            self->reportError(message);
        };
        WebRequest request(url);
        request.maxReplyBytes = kMaxPageBytes;
        request.timeoutMs = 20000;
        loader_->load(std::move(request));
        return;
    }
    // Posted, not reported here: the view raises "locationChange" only after load returns, and
    // "complete" must come after it.
    Loop::current().post([weak = weakSelf(*this), generation] {
        const auto self = weak.lock();
        if (!self || self->generation_ != generation) return;
        self->reportComplete(self->address_);
    });
}

void DesktopWebViewBackend::stop() {
    ++generation_;
    if (loader_) loader_->cancel();
}

void DesktopWebViewBackend::fetched(std::uint64_t generation, const std::string& body) {
    if (generation_ != generation) return;
    page_ = PageText::read(body);
    if (panel_) panel_->setPage(page_);
    // Reported last, as a listener run by this call may start another load or dispose the view.
    reportComplete(page_.title.empty() ? address_ : page_.title);
}

void DesktopWebViewBackend::linkTapped(const std::string& href) {
    if (urlScheme(href) == "wrapper") {
        reportCloseRequest(href);
        return;
    }
    (void)reportNavigation(href);  // a listener may cancel it
}

void DesktopWebViewBackend::show(const std::shared_ptr<Stage>& stage, const Rectangle& viewPort) {
    if (!panel_) {
        const auto weak = weakSelf(*this);
        panel_ = std::make_shared<WebViewPanel>(
            [weak] {
                if (const auto self = weak.lock()) self->closeClicked();
            },
            [weak] {
                if (const auto self = weak.lock()) self->openClicked();
            },
            [weak](const std::string& href) {
                if (const auto self = weak.lock()) self->linkTapped(href);
            });
        panel_->setAddress(address_);
        panel_->setPage(page_);
    }
    panel_->layout(viewPort);
    stage->addChild(panel_);  // on top of everything, also when it was there already
}

void DesktopWebViewBackend::hide() {
    if (!panel_) return;
    // Emptied before the removal, so panel() is already null while the stage changes; the local
    // keeps the panel alive until then.
    const auto panel = std::move(panel_);
    if (auto* parent = panel->parent()) parent->removeChild(panel.get());
}

void DesktopWebViewBackend::dispose() {
    // The loader's end does not reach a completion already posted to the loop; the new number
    // does.
    ++generation_;
    loader_.reset();
    hide();
}

void DesktopWebViewBackend::closeClicked() {
    reportCloseRequest(closeLink_);
}

void DesktopWebViewBackend::openClicked() {
    if (address_.empty()) return;
    if (!openUrl(address_)) logWarning("WebView", "the system browser did not take " + address_);
}

}  // namespace runtime
