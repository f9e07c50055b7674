#pragma once
// Turned (rotated, skewed or mirrored) pictures sampled straight into pixels. Each pixel takes
// its sample from its own device position only, so a part drawn gives the pixels of the whole
// and a picture drawn ahead gives the pixels drawn in place; a turned picture that moves every
// frame (a dial's hand) is drawn without a picture of its own.
#include <cstddef>
#include <cstdint>

#include "runtime/display/Geometry.h"
#include "runtime/render/DamageRegion.h"
#include "runtime/render/Surface.h"

namespace runtime {

// Pixels of a target: device pixel (x, y) at pixels[(y - top) * stride + (x - left)].
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    std::ptrdiff_t stride = 0;  // in pixels
    int left = 0, top = 0;
};

// The device pixels a rectangle of a picture's pixels covers under m (its pixels to device
// pixels).
PixelRect turnedArea(const Rectangle& local, const Matrix& m);

// Draws premultiplied src under m over the target's device pixels in `area`, with a paint
// alpha: bilinear between pixel centres when smooth, else the nearest pixel; nothing outside
// src's pixels.
void drawTurned(const PixelTarget& target, const PixelRect& area, const Surface& src,
                const Matrix& m, double alpha, bool smooth);

}  // namespace runtime
