/*
 * Passes a back-end's reports on to its view and chooses the back-end for new views. Each report
 * first locks the weak link to the view, which also keeps the view alive during the call; with no
 * view left it does nothing.
 */
#include "runtime/webview/WebViewBackend.h"

#include "runtime/webview/DesktopWebViewBackend.h"
#include "runtime/webview/WebView.h"

namespace runtime {

namespace {

WebViewBackendFactory& installedFactory() {
    static WebViewBackendFactory current;
    return current;
}

}  // namespace

void WebViewBackend::reportComplete(std::string title) {
    if (const auto v = view()) v->pageLoaded(std::move(title));
}

void WebViewBackend::reportError(std::string text) {
    if (const auto v = view()) v->pageFailed(std::move(text));
}

bool WebViewBackend::reportNavigation(std::string url) {
    const auto v = view();
    // Without a view the answer is false, the same as for a cancelled navigation.
    return v && v->pageNavigating(std::move(url));
}

void WebViewBackend::reportCloseRequest(std::string closeLink) {
    if (const auto v = view()) v->pageClosing(std::move(closeLink));
}

WebViewBackendFactory setWebViewBackendFactory(WebViewBackendFactory next) {
    auto previous = std::move(installedFactory());
    installedFactory() = std::move(next);
    return previous;
}

std::shared_ptr<WebViewBackend> createWebViewBackend() {
    if (const auto& make = installedFactory()) {
        // A factory that returns null falls back to the desktop panel, so the result is never
        // null.
        if (auto backend = make()) return backend;
    }
    return std::make_shared<DesktopWebViewBackend>();
}

}  // namespace runtime
