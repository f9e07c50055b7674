#pragma once
// Runs a stage in a desktop window on the real clock until the app exits.
//
// Pointer and wheel input reach the stage in stage coordinates; keys go to the stage (and to a
// focused input field); Escape is the device back key, losing and regaining the window's
// focus are deactivate and activate, and closing the window exits the app (all through
// NativeApplication). While a runner lives, the system's default back action is nothing: the
// window, not the back key, closes a desktop app. Between frames it sleeps in the window's event
// wait until the loop's next due time; a frame is drawn only when the display list changed. The
// window takes the sizes the app sets through NativeWindow; the stage's scale mode and align are
// followed every turn (see StageFollower).
#include <memory>
#include <string>
#include <vector>

#include "runtime/desktop/StageFollower.h"
#include "runtime/desktop/Window.h"
#include "runtime/render/Renderer.h"

namespace runtime {

class Stage;
class UtilityWindow;

class DesktopRunner {
  public:
    DesktopRunner(std::shared_ptr<Stage> stage, Window::Options options);
    ~DesktopRunner();
    DesktopRunner(const DesktopRunner&) = delete;
    DesktopRunner& operator=(const DesktopRunner&) = delete;

    bool windowOpen() const { return window_.isOpen(); }
    Renderer& renderer() { return renderer_; }

    // Returns the app's exit code (1 when no window could be opened).
    int run();
    // The loop ends after the current turn (without the exit notice).
    void stop() { stopped_ = true; }

  private:
    // A utility window the app opened, shown in a window of its own.
    struct Utility {
        std::shared_ptr<UtilityWindow> model;
        std::unique_ptr<Window> window;
        Renderer renderer;
        Surface frame;
        bool exposed = true;  // shown again even when nothing changed
        bool focused = false;
    };
    void handle(const WindowEvent& e);
    void showUtilityWindows();
    void followFocus();
    Utility* utilityOf(std::uint32_t windowId);

    std::shared_ptr<Stage> stage_;
    Window window_;
    Renderer renderer_;
    Surface frame_;
    bool stopped_ = false;
    StageFollower follower_;
    bool needsPresent_ = true;
    std::vector<std::unique_ptr<Utility>> utilities_;
    bool mainFocused_ = true;  // the window opens focused, as the app starts active
    bool appFocused_ = true;
};

}  // namespace runtime
