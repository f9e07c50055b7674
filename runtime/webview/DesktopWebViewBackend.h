#pragma once
// The desktop's web view: no page is rendered. A load completes on the next loop turn with
// the address as its title; while shown, a stand-in panel (WebViewPanel) over the viewport
// shows the address, hands the page to the system browser (openUrl) and closes through the
// close link, as a page's own close link would.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/webview/WebViewBackend.h"

namespace runtime {

class WebViewPanel;

class DesktopWebViewBackend : public WebViewBackend {
  public:
    explicit DesktopWebViewBackend(std::string closeLink = kCloseLink);
    ~DesktopWebViewBackend() override;

    void load(const std::string& url) override;
    void stop() override { ++generation_; }
    void show(const std::shared_ptr<Stage>& stage, const Rectangle& viewPort) override;
    void hide() override;
    void dispose() override;

    const std::shared_ptr<WebViewPanel>& panel() const { return panel_; }  // null: hidden
    const std::string& address() const { return address_; }

  private:
    void closeClicked();
    void openClicked();

    std::string closeLink_;
    std::string address_;
    std::shared_ptr<WebViewPanel> panel_;
    std::uint64_t generation_ = 0;  // a stop or a new load drops the pending completion
};

}  // namespace runtime
