/*
 * Holds blur, glow and drop shadow settings as plain values in one variant type, so a single
 * ordered list can mix the kinds and be compared as a whole.
 */
#pragma once
// Filters are plain data; the renderer draws them.
#include <cstdint>
#include <variant>
#include <vector>

namespace runtime {

struct BlurFilter {
    double blurX = 4;
    double blurY = 4;
    int quality = 1;
    // Compares field by field and exactly, so a NaN in a field makes a filter unequal even to
    // itself.
    friend bool operator==(const BlurFilter&, const BlurFilter&) = default;
};

struct GlowFilter {
    // Opacity is not part of this value; it is kept in alpha.
    std::uint32_t color = 0xFF0000;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    friend bool operator==(const GlowFilter&, const GlowFilter&) = default;
};

struct DropShadowFilter {
    double distance = 4;
    double angle = 45;  // degrees
    std::uint32_t color = 0x000000;
    double alpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool hideObject = false;
    friend bool operator==(const DropShadowFilter&, const DropShadowFilter&) = default;
};

using BitmapFilter = std::variant<BlurFilter, GlowFilter, DropShadowFilter>;
using FilterList = std::vector<BitmapFilter>;

}  // namespace runtime
