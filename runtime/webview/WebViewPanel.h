#pragma once
// The desktop's stand-in for a web page: a framed panel over the viewport with the page
// address, a close control ("close") and an "open in browser" control ("openInBrowser").
// It covers the content below it, as a native page would.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/Sprite.h"

namespace runtime {

class TextField;

class WebViewPanel : public Sprite {
  public:
    static constexpr double kBarHeight = 28;

    WebViewPanel(std::function<void()> onClose, std::function<void()> onOpenInBrowser);

    // Places and draws the panel over the viewport (stage coordinates).
    void layout(const Rectangle& viewPort);
    void setAddress(std::string_view address);
    const std::string& address() const { return address_; }

    const std::shared_ptr<Sprite>& closeControl() const { return close_; }
    const std::shared_ptr<Sprite>& openControl() const { return open_; }
    const std::shared_ptr<TextField>& addressField() const { return addressField_; }

  private:
    std::string address_;
    std::shared_ptr<Sprite> close_;
    std::shared_ptr<Sprite> open_;
    std::shared_ptr<TextField> addressField_;
    std::shared_ptr<TextField> message_;
};

}  // namespace runtime
