#pragma once
// Vector drawing without children; never a pointer target itself.
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace runtime {

class Shape : public DisplayObject {
  public:
    Graphics& graphics();  // drawing through it counts as a visual change
    const Graphics& graphics() const { return graphics_; }
    const Graphics* drawnGraphics() const override { return &graphics_; }
    bool isInteractive() const override { return false; }
    Rectangle contentBounds() const override { return graphics_.bounds(); }
    bool hitTestLocal(const Point& local) const override { return graphics_.hitTest(local); }

  private:
    Graphics graphics_{this};
};

}  // namespace runtime
