#include "runtime/webview/DesktopWebViewBackend.h"

#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/net/OpenUrl.h"
#include "runtime/time/Loop.h"
#include "runtime/webview/WebViewPanel.h"

namespace runtime {

namespace {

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
    if (panel_) panel_->setAddress(url);
    const auto generation = ++generation_;
    Loop::current().post([weak = weakSelf(*this), generation] {
        const auto self = weak.lock();
        if (!self || self->generation_ != generation) return;
        self->reportComplete(self->address_);
    });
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
            });
        panel_->setAddress(address_);
    }
    panel_->layout(viewPort);
    stage->addChild(panel_);  // on top of everything, also when it was there already
}

void DesktopWebViewBackend::hide() {
    if (!panel_) return;
    const auto panel = std::move(panel_);
    if (auto* parent = panel->parent()) parent->removeChild(panel.get());
}

void DesktopWebViewBackend::dispose() {
    ++generation_;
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
