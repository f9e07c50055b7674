/*
 * Applies a colour transform, a multiplier and an offset per channel, either to one straight
 * colour or in place to the pixels of a 32-bit premultiplied surface. Both paths compute on
 * straight values and clamp the result. The surface path undoes the premultiplication, maps each
 * channel through a table and premultiplies again with the new alpha.
 */
#include "runtime/render/ColorMath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace runtime {
namespace {

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

}  // namespace

Rgba transformColor(const ColorTransform& ct, std::uint32_t rgb, double alpha) {
    const double r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
    // Offsets are in 0..255 units. Alpha arrives as 0..1, so there only the offset is divided by
    // 255.
    return {clamp01((r * ct.redMultiplier + ct.redOffset) / 255.0),
            clamp01((g * ct.greenMultiplier + ct.greenOffset) / 255.0),
            clamp01((b * ct.blueMultiplier + ct.blueOffset) / 255.0),
            clamp01(alpha * ct.alphaMultiplier + ct.alphaOffset / 255.0)};
}

bool isAlphaOnly(const ColorTransform& ct) {
    ColorTransform t = ct;
    // Just the multiplier is neutralised, so an alpha offset still makes the answer false.
    t.alphaMultiplier = 1;
    return t.isIdentity();
}

void applyColorTransform(cairo_surface_t* image, const ColorTransform& ct) {
    if (ct.isIdentity()) return;
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int w = cairo_image_surface_get_width(image);
    const int h = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    // Lookup tables per channel over straight values.
    const double mul[4] = {ct.blueMultiplier, ct.greenMultiplier, ct.redMultiplier,
                           ct.alphaMultiplier};
    // Both arrays run blue, green, red, alpha, so that index c matches the bits at 8 * c of a
    // pixel.
    const double off[4] = {ct.blueOffset, ct.greenOffset, ct.redOffset, ct.alphaOffset};
    std::array<std::array<std::uint8_t, 256>, 4> lut{};
    for (int c = 0; c < 4; ++c)
        for (int v = 0; v < 256; ++v)
            lut[c][v] =
                static_cast<std::uint8_t>(std::clamp(std::lround(v * mul[c] + off[c]), 0L, 255L));
    const bool offsetsOnly0 = ct.alphaOffset <= 0;  // transparent pixels stay transparent
    for (int y = 0; y < h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            if (a == 0 && offsetsOnly0) continue;
            std::uint32_t ch[3];
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t pm = (p >> (8 * c)) & 0xff;
                // Recovers the straight value, rounded: a stored 64 at alpha 128 gives (64 * 255 +
                // 64) / 128 = 128. Zero alpha holds no colour and must not reach the division.
                ch[c] = a ? std::min<std::uint32_t>(255, (pm * 255 + a / 2) / a) : 0;
            }
            const std::uint32_t na = lut[3][a];
            std::uint32_t out = na << 24;
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t s = lut[c][ch[c]];
                out |= ((s * na + 127) / 255) << (8 * c);
            }
            row[x] = out;
        }
    }
    cairo_surface_mark_dirty(image);
}

}  // namespace runtime
