#pragma once
// The native side of a web view: what shows pages over the stage. On the desktop a drawn
// stand-in panel (DesktopWebViewBackend) takes its place, in tests a scriptable fake
// (FakeWebViewBackend). A back-end reports what happens through the protected report calls;
// reports after the view is disposed are ignored.
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Geometry.h"

namespace runtime {

class Stage;
class WebView;

class WebViewBackend : public std::enable_shared_from_this<WebViewBackend> {
  public:
    // The close link a page uses to ask to be closed.
    static constexpr const char* kCloseLink = "wrapper://close/";

    virtual ~WebViewBackend() = default;

    // Starts loading a link the view accepted; completion or failure is reported later.
    virtual void load(const std::string& url) = 0;
    virtual void stop() {}
    // Shows the page over the stage within the viewport (stage coordinates); called again
    // whenever the stage or the viewport changes while shown.
    virtual void show(const std::shared_ptr<Stage>& stage, const Rectangle& viewPort) = 0;
    virtual void hide() = 0;
    virtual void dispose() {}

    bool attached() const { return !view_.expired(); }

  protected:
    void reportComplete(std::string title);
    void reportError(std::string text);
    // A navigation the page itself starts (a tapped link, a script); false when a
    // "locationChanging" listener cancelled it or the link was refused.
    bool reportNavigation(std::string url);
    // The page asks to close through a close link: "locationChanging" to that link; when no
    // listener cancels it, the view takes itself off the stage.
    void reportCloseRequest(std::string closeLink);
    std::shared_ptr<WebView> view() const { return view_.lock(); }

  private:
    friend class WebView;
    std::weak_ptr<WebView> view_;
};

using WebViewBackendFactory = std::function<std::shared_ptr<WebViewBackend>()>;

// The back-end of web views created from now on; empty restores the desktop panel.
// Returns the previous factory.
WebViewBackendFactory setWebViewBackendFactory(WebViewBackendFactory factory);
std::shared_ptr<WebViewBackend> createWebViewBackend();

}  // namespace runtime
