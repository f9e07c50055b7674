#pragma once
// Runs a stage in a desktop window on the real clock until the app exits.
//
// Pointer input reaches the stage in stage coordinates; keys go to the stage (and to a
// focused input field); Escape is the device back key, losing and regaining the window's
// focus are deactivate and activate, and closing the window exits the app (all through
// NativeApplication). Between frames it sleeps in the window's event wait until the loop's
// next due time; a frame is drawn only when the display list changed.
#include <memory>
#include <string>

#include "runtime/desktop/Window.h"
#include "runtime/render/Renderer.h"

namespace runtime {

class Stage;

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
    void handle(const WindowEvent& e);

    std::shared_ptr<Stage> stage_;
    Window window_;
    Renderer renderer_;
    Surface frame_;
    bool stopped_ = false;
    bool needsPresent_ = true;
};

}  // namespace runtime
