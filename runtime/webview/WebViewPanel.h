#pragma once
// The desktop's stand-in for a web page: a framed panel over the viewport with the page
// address, a close control ("close") and an "open in browser" control ("openInBrowser"), and
// below them what the page says: its headings and paragraphs as text and its links as
// tappable entries ("link0", "link1"... in the container "page"), one under the other, as
// many as the viewport holds. It covers the content below it, as a native page would.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/Sprite.h"
#include "runtime/webview/PageText.h"

namespace runtime {

class TextField;

class WebViewPanel : public Sprite {
  public:
    static constexpr double kBarHeight = 28;

    using LinkAction = std::function<void(const std::string& href)>;

    WebViewPanel(std::function<void()> onClose, std::function<void()> onOpenInBrowser,
                 LinkAction onLink = {});

    // Places and draws the panel over the viewport (stage coordinates).
    void layout(const Rectangle& viewPort);
    void setAddress(std::string_view address);
    const std::string& address() const { return address_; }
    // The page's text and links; an empty page shows the note that the browser shows it.
    void setPage(PageText page);
    const PageText& page() const { return page_; }
    const std::shared_ptr<Sprite>& pageContent() const { return content_; }

    const std::shared_ptr<Sprite>& closeControl() const { return close_; }
    const std::shared_ptr<Sprite>& openControl() const { return open_; }
    const std::shared_ptr<TextField>& addressField() const { return addressField_; }

  private:
    void layoutPage();

    std::string address_;
    PageText page_;
    LinkAction onLink_;
    Rectangle viewPort_;
    std::shared_ptr<Sprite> content_;
    std::shared_ptr<Sprite> close_;
    std::shared_ptr<Sprite> open_;
    std::shared_ptr<TextField> addressField_;
    std::shared_ptr<TextField> message_;
};

}  // namespace runtime
