#pragma once
// Separate, non-resizable utility windows of the app (the desktop test console), each with a
// stage of its own that is never scaled and is aligned top-left. The desktop runner shows
// every open one beside the app's window; headless runs and tests offer no native windows
// unless a test says so, and then the window's stage is only drawn on request.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace runtime {

class Stage;

class UtilityWindow {
  public:
    // Whether the platform offers native windows (the desktop runner turns this on).
    static bool isSupported();
    static void setSupported(bool supported);

    // Null when native windows are not offered.
    static std::shared_ptr<UtilityWindow> open(std::string title, int width, int height);
    static const std::vector<std::shared_ptr<UtilityWindow>>& openWindows();
    static void closeAll();  // tests and a new run

    UtilityWindow(std::string title, int width, int height);
    ~UtilityWindow();

    const std::string& title() const { return title_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::shared_ptr<Stage>& stage() const { return stage_; }

    // Brings the window to the front.
    void activate() { activated_ = true; }
    bool activated() const { return activated_; }

  private:
    std::string title_;
    int width_;
    int height_;
    std::shared_ptr<Stage> stage_;
    bool activated_ = false;
};

}  // namespace runtime
