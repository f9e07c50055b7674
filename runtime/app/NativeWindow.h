#pragma once
// The app's first window as app code sees it: its size in pixels. The desktop runner shows
// the window at this size and applies every later change; without a window (headless runs,
// tests) the size is only recorded.
#include <functional>
#include <memory>
#include <optional>

namespace runtime {

class NativeWindow {
  public:
    static NativeWindow& instance();

    int width() const { return width_; }
    int height() const { return height_; }
    // Sets either side or both; a side left out keeps its size. Sizes under 1 are refused.
    void setSize(std::optional<int> width, std::optional<int> height);

    // The window's owner: told of each change the app makes, and reports the user's resizes.
    void setResizeHandler(std::function<void(int width, int height)> handler);
    void notifyResized(int width, int height);

    void reset(int width = 1024, int height = 600);  // tests and a new run

  private:
    int width_ = 1024;
    int height_ = 600;
    std::function<void(int, int)> handler_;
};

}  // namespace runtime
