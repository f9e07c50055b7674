#pragma once
// A container with its own vector drawing (drawn beneath its children).
#include <optional>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"

namespace runtime {

class Sprite : public DisplayObjectContainer {
  public:
    Graphics& graphics();  // drawing through it counts as a visual change
    const Graphics& graphics() const { return graphics_; }
    const Graphics* drawnGraphics() const override { return &graphics_; }
    Rectangle contentBounds() const override { return graphics_.bounds(); }
    bool hitTestLocal(const Point& local) const override { return graphics_.hitTest(local); }

    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }

    // Follows the pointer until stopDrag; lockCenter puts the origin under the pointer,
    // bounds (in the parent's space) limit the position. One object drags at a time.
    void startDrag(bool lockCenter = false, std::optional<Rectangle> bounds = std::nullopt);
    void stopDrag();

  private:
    Graphics graphics_{this};
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
};

}  // namespace runtime
