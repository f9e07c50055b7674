#pragma once
// Box blur in three passes, a cheap stand-in for a gaussian. Large radii blur a copy at half
// or quarter resolution and scale it back.
#include <cairo.h>

namespace runtime {

// The box radius whose three passes spread like Flash-style blur of `amount` pixels with
// `quality` passes of a box `amount` wide.
int blurRadius(double amount, int quality);

// How far the blur reaches beyond the content (pixels), for radius r.
inline int blurReach(int radius) {
    return radius * 3 + 1;
}

// Blurs an ARGB32 or A8 image surface in place; outside it counts as transparent.
void boxBlur(cairo_surface_t* image, int radiusX, int radiusY);

}  // namespace runtime
