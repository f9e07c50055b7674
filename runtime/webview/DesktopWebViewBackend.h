#pragma once
// The desktop's web view: pages are read, not rendered. An http or https page is fetched
// (WebLoader) and completes with its title (the address when it has none), or fails with the
// transfer's error; any other link the view loads (a store's) completes on the next loop turn
// with the address as its title. While shown, a stand-in panel (WebViewPanel) over the
// viewport shows the address and the page's text, with its links as tappable entries: a tap
// is the page's own navigation to that link (a link of scheme "wrapper" is its close
// request). The panel also hands the page to the system browser (openUrl) and closes through
// the close link, as a page's own close link would.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/webview/PageText.h"
#include "runtime/webview/WebViewBackend.h"

namespace runtime {

class WebLoader;
class WebViewPanel;

class DesktopWebViewBackend : public WebViewBackend {
  public:
    explicit DesktopWebViewBackend(std::string closeLink = kCloseLink);
    ~DesktopWebViewBackend() override;

    void load(const std::string& url) override;
    void stop() override;
    void show(const std::shared_ptr<Stage>& stage, const Rectangle& viewPort) override;
    void hide() override;
    void dispose() override;

    const std::shared_ptr<WebViewPanel>& panel() const { return panel_; }  // null: hidden
    const std::string& address() const { return address_; }
    const PageText& page() const { return page_; }

    static constexpr std::uint64_t kMaxPageBytes = 1 << 20;

  private:
    void closeClicked();
    void openClicked();
    void linkTapped(const std::string& href);
    void fetched(std::uint64_t generation, const std::string& body);

    std::string closeLink_;
    std::string address_;
    PageText page_;
    std::shared_ptr<WebViewPanel> panel_;
    std::unique_ptr<WebLoader> loader_;
    std::uint64_t generation_ = 0;  // a stop or a new load drops the pending completion
};

}  // namespace runtime
