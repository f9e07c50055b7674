#pragma once
// The picker's news-feed panel: a web view over a rectangle of the stage showing one page of
// the game-data server. It goes on the stage when the page has first loaded (unless hidden).
// Navigations the page starts to any other address are cancelled and handed to the store's
// link handler, so links never open inside the panel.
#include <memory>
#include <string>

#include "hostbase/context/urlHandlers/IURLHandler.h"
#include "runtime/display/Geometry.h"
#include "runtime/webview/WebView.h"

namespace runtime {
class Stage;
}

namespace host {

using hostbase::IURLHandler;

class WebViewReviews {
  public:
    WebViewReviews(const std::shared_ptr<runtime::Stage>& stage, const runtime::Rectangle& rect,
                   std::shared_ptr<IURLHandler> urlHandler, std::string remoteURL);
    ~WebViewReviews();
    WebViewReviews(const WebViewReviews&) = delete;
    WebViewReviews& operator=(const WebViewReviews&) = delete;

    void show();
    void hide();

    bool webViewLoaded() const { return webViewLoaded_; }
    bool hidden() const { return hidden_; }
    const std::string& remoteURL() const { return remoteURL_; }
    const runtime::Rectangle& rect() const { return rect_; }
    const std::shared_ptr<runtime::WebView>& webView() const { return webView_; }

  private:
    void onLoaded();
    void onNavigating(runtime::Event& event);

    std::weak_ptr<runtime::Stage> stage_;
    runtime::Rectangle rect_;
    std::shared_ptr<IURLHandler> urlHandler_;
    std::string remoteURL_;
    std::shared_ptr<runtime::WebView> webView_;
    bool webViewLoaded_ = false;
    bool hidden_ = false;
};

}  // namespace host
