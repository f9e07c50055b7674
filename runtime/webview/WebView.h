#pragma once
// A web page shown over the stage in a viewport, like the platform's stage web view.
//
//   auto view = WebView::create();
//   view->setViewPort({0, 0, 1024, 600});
//   view->addEventListener("locationChanging", [](Event& e) { ... e.preventDefault(); });
//   view->loadURL("https://example.com/");   // "locationChange" now, "complete" later
//   view->setStage(Stage::current());        // shown; setStage(nullptr) hides it
//
// Events: "locationChange" (LocationChangeEvent) whenever the location changes;
// "locationChanging" (cancelable) before a navigation the page itself starts, never for
// loadURL, reload or historyBack; "complete" when a page has loaded; "error"
// (WebViewErrorEvent) when it failed. Only http, https and store links load; any other link
// leaves the page as it is and raises "error" on the next loop turn.
// A view belongs to the owner current at creation: purging that owner disposes it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Owner.h"
#include "runtime/display/Geometry.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/webview/WebViewBackend.h"

namespace runtime {

class Stage;

class WebView : public EventDispatcher {
  public:
    // The back-end comes from setWebViewBackendFactory (the desktop panel by default).
    static std::shared_ptr<WebView> create();
    static std::shared_ptr<WebView> create(std::shared_ptr<WebViewBackend> backend);
    static bool isSupported() { return true; }
    // http and https links with a host, and store links (market:, itms:, itms-apps:, amzn:).
    static bool isLoadable(std::string_view url);

  private:
    struct Key {};

  public:
    WebView(Key, std::shared_ptr<WebViewBackend> backend);  // use create()
    ~WebView() override;

    const Rectangle& viewPort() const { return viewPort_; }
    // A viewport with a negative or non-finite side is logged and ignored.
    void setViewPort(const Rectangle& viewPort);
    std::shared_ptr<Stage> stage() const { return stage_.lock(); }
    void setStage(const std::shared_ptr<Stage>& stage);  // null: hidden

    void loadURL(std::string_view url);
    void reload();
    void stop();
    bool isHistoryBackEnabled() const { return history_.size() > 1; }
    void historyBack();

    const std::string& location() const { return location_; }
    const std::string& title() const { return title_; }  // empty until a page has loaded
    bool loading() const { return loading_; }

    // Hides the view and releases its back-end and listeners; later calls do nothing.
    void dispose();
    bool disposed() const { return disposed_; }
    // What shows the pages; null once disposed.
    const std::shared_ptr<WebViewBackend>& backend() const { return backend_; }
    OwnerId owner() const { return owner_; }

  private:
    friend class WebViewBackend;
    void pageLoaded(std::string title);
    void pageFailed(std::string text);
    bool pageNavigating(std::string url);
    void pageClosing(std::string closeLink);

    bool go(const std::string& url, bool addToHistory);
    void refuse(const std::string& url);
    static void purge(OwnerId owner);

    std::shared_ptr<WebViewBackend> backend_;
    Rectangle viewPort_;
    std::weak_ptr<Stage> stage_;
    bool shown_ = false;
    std::string location_;
    std::string title_;
    std::vector<std::string> history_;
    bool loading_ = false;
    bool disposed_ = false;
    OwnerId owner_;
};

}  // namespace runtime
