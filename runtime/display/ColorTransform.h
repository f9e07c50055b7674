#pragma once
// Per-channel multipliers and offsets: c' = c * multiplier + offset (offsets in 0..255),
// applied to straight (not premultiplied) colour.
#include <cstdint>

namespace runtime {

struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;
    friend bool operator==(const ColorTransform&, const ColorTransform&) = default;

    bool isIdentity() const { return *this == ColorTransform{}; }
    // The tint colour 0xRRGGBB of the offsets.
    std::uint32_t color() const;
    // Full tint: every pixel takes this colour; alpha is kept.
    void setColor(std::uint32_t rgb);
    // this, then other.
    ColorTransform concat(const ColorTransform& other) const;
    // Applies to a straight ARGB pixel 0xAARRGGBB.
    std::uint32_t apply(std::uint32_t argb) const;

    static ColorTransform fullTint(std::uint32_t rgb);
    // c * (1 - f) + tint * f per colour channel, alpha unchanged.
    static ColorTransform tint(std::uint32_t rgb, double fraction);
    // 255 - c per colour channel, alpha unchanged.
    static ColorTransform negative();
};

}  // namespace runtime
