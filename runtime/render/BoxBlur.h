#pragma once
// Box blur in three passes, a cheap stand-in for a gaussian. Large radii blur a copy at half
// or quarter resolution and scale it back.
#include <cstdint>

namespace runtime {

struct PixelPlane {
    std::uint8_t* data;
    int width;
    int height;
    int stride;    // bytes per row
    int channels;  // 4 (premultiplied ARGB) or 1 (alpha)
};

// The box radius whose three passes spread like Flash-style blur of `amount` pixels with
// `quality` passes of a box `amount` wide.
int blurRadius(double amount, int quality);

// How far the blur reaches beyond the content (pixels), for radius r.
inline int blurReach(int radius) { return radius * 3 + 1; }

void boxBlur(const PixelPlane& plane, int radiusX, int radiusY);

}  // namespace runtime
