#pragma once
// Colour transforms as the renderer applies them: to one colour, or to every pixel of a
// premultiplied surface.
#include <cstdint>

#include "runtime/display/ColorTransform.h"
#include "runtime/render/Surface.h"

namespace runtime {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;  // straight, 0..1
};

// A 0xRRGGBB colour with alpha 0..1 after the transform.
Rgba transformColor(const ColorTransform& ct, std::uint32_t rgb, double alpha);

// Only the alpha multiplier differs from identity (drawn as a plain alpha).
bool isAlphaOnly(const ColorTransform& ct);

// Every pixel of an image surface, in place.
void applyColorTransform(cairo_surface_t* image, const ColorTransform& ct);

}  // namespace runtime
