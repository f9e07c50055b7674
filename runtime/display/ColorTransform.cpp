/*
 * Builds, combines and applies per-channel colour maps. Tints and the negative are expressed
 * purely as multipliers and offsets, so one formula in apply covers them and concat can fold
 * several into one. apply splits a pixel into its four bytes, maps each and packs them again.
 */
#include "runtime/display/ColorTransform.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {
std::uint32_t channel(std::uint32_t argb, int shift) {
    return (argb >> shift) & 0xFF;
}
std::uint32_t mapChannel(std::uint32_t c, double multiplier, double offset) {
    const double v = std::round(c * multiplier + offset);
    // Clamped before the cast, because converting a negative double to an unsigned integer is
    // undefined.
    return static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0));
}
}  // namespace

std::uint32_t ColorTransform::color() const {
    const auto part = [](double v) {
        return static_cast<std::uint32_t>(std::clamp(std::round(v), 0.0, 255.0));
    };
    return part(redOffset) << 16 | part(greenOffset) << 8 | part(blueOffset);
}

void ColorTransform::setColor(std::uint32_t rgb) {
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = channel(rgb, 16);
    greenOffset = channel(rgb, 8);
    blueOffset = channel(rgb, 0);
}

// Expands (c * m1 + o1) * m2 + o2, so the first offset is scaled by the second multiplier.
// Multiplier 0.5 with offset 100, then 0.5 with 10, gives 0.25 with 60: 200 maps to 110 either
// way. Nothing is clamped between the two steps.
ColorTransform ColorTransform::concat(const ColorTransform& o) const {
    ColorTransform r;
    r.redMultiplier = redMultiplier * o.redMultiplier;
    r.greenMultiplier = greenMultiplier * o.greenMultiplier;
    r.blueMultiplier = blueMultiplier * o.blueMultiplier;
    r.alphaMultiplier = alphaMultiplier * o.alphaMultiplier;
    r.redOffset = redOffset * o.redMultiplier + o.redOffset;
    r.greenOffset = greenOffset * o.greenMultiplier + o.greenOffset;
    r.blueOffset = blueOffset * o.blueMultiplier + o.blueOffset;
    r.alphaOffset = alphaOffset * o.alphaMultiplier + o.alphaOffset;
    return r;
}

std::uint32_t ColorTransform::apply(std::uint32_t argb) const {
    return mapChannel(channel(argb, 24), alphaMultiplier, alphaOffset) << 24 |
           mapChannel(channel(argb, 16), redMultiplier, redOffset) << 16 |
           mapChannel(channel(argb, 8), greenMultiplier, greenOffset) << 8 |
           mapChannel(channel(argb, 0), blueMultiplier, blueOffset);
}

ColorTransform ColorTransform::fullTint(std::uint32_t rgb) {
    ColorTransform ct;
    ct.setColor(rgb);
    return ct;
}

// A red of 100 tinted a quarter of the way to 255 becomes 75 + 63.75, which apply rounds to 139.
ColorTransform ColorTransform::tint(std::uint32_t rgb, double f) {
    ColorTransform ct;
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1 - f;
    ct.redOffset = channel(rgb, 16) * f;
    ct.greenOffset = channel(rgb, 8) * f;
    ct.blueOffset = channel(rgb, 0) * f;
    return ct;
}

ColorTransform ColorTransform::negative() {
    ColorTransform ct;
    ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = -1;
    ct.redOffset = ct.greenOffset = ct.blueOffset = 255;
    return ct;
}

}  // namespace runtime
