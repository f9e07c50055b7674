#pragma once
// The part of a frame to redraw: a few whole-pixel rectangles inside the frame. Rectangles
// that touch merge into their bounds; past a few, or past half the frame, it is the whole frame.
#include <vector>

#include "runtime/display/Geometry.h"

namespace runtime {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool intersects(const PixelRect& o) const {
        return !isEmpty() && !o.isEmpty() && x < o.right() && o.x < right() && y < o.bottom() &&
               o.y < bottom();
    }
    bool operator==(const PixelRect&) const = default;
};

// The bounds of both (either when the other is empty).
PixelRect united(const PixelRect& a, const PixelRect& b);

// Whole pixels around a rectangle of device space (empty for an empty or non-finite one).
PixelRect pixelsAround(const Rectangle& r);

class DamageRegion {
  public:
    // A region of a width x height frame, empty.
    void reset(int width, int height);
    void add(const PixelRect& r);  // clipped to the frame
    void addAll() { add({0, 0, width_, height_}); }

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return rects_.empty(); }
    bool isFull() const { return full_; }
    const std::vector<PixelRect>& rects() const { return rects_; }
    bool intersects(const PixelRect& r) const;
    bool intersects(const Rectangle& deviceRect) const {
        return intersects(pixelsAround(deviceRect));
    }

  private:
    std::vector<PixelRect> rects_;
    int width_ = 0, height_ = 0;
    bool full_ = false;
};

}  // namespace runtime
