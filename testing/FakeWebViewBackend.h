#pragma once
// A scriptable web view back-end for tests: records loads, stops and showings; completes,
// fails and navigates when the test says so.
//
//   FakeWebViewBackend::install();              // web views created from now on get a fake
//   auto page = ...code under test creates a WebView and loads...;
//   auto fake = FakeWebViewBackend::last();
//   fake->completeLoad("Title");                // "complete"
//   fake->navigate("wrapper://close/");         // "locationChanging" first; false: cancelled
//   FakeWebViewBackend::uninstall();
#include <memory>
#include <string>
#include <vector>

#include "runtime/webview/WebViewBackend.h"

namespace runtime {

class FakeWebViewBackend : public WebViewBackend {
  public:
    static void install();    // until uninstall(); forgets the fakes made before
    static void uninstall();  // back to the desktop panel
    static std::shared_ptr<FakeWebViewBackend> last();  // null when none was made
    static const std::vector<std::shared_ptr<FakeWebViewBackend>>& created();

    void load(const std::string& url) override;
    void stop() override;
    void show(const std::shared_ptr<Stage>& stage, const Rectangle& viewPort) override;
    void hide() override;
    void dispose() override { ++disposals_; }

    // Script: what the page does. Ignored once the view is disposed.
    void completeLoad(std::string title = {}) {
        loading_ = false;
        reportComplete(std::move(title));
    }
    void failLoad(std::string text) {
        loading_ = false;
        reportError(std::move(text));
    }
    bool navigate(std::string url) { return reportNavigation(std::move(url)); }
    void requestClose(std::string closeLink = kCloseLink) {
        reportCloseRequest(std::move(closeLink));
    }

    // Records.
    const std::vector<std::string>& loads() const { return loads_; }
    bool loading() const { return loading_; }
    bool shown() const { return shown_; }
    std::shared_ptr<Stage> stage() const { return stage_.lock(); }
    const Rectangle& viewPort() const { return viewPort_; }
    int stops() const { return stops_; }
    int disposals() const { return disposals_; }

  private:
    std::vector<std::string> loads_;
    bool loading_ = false;
    bool shown_ = false;
    std::weak_ptr<Stage> stage_;
    Rectangle viewPort_;
    int stops_ = 0;
    int disposals_ = 0;
};

}  // namespace runtime
