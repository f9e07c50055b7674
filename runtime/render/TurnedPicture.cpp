/*
 * Samples a picture through the inverse of its transform and blends the result over target pixels.
 * turnedArea gives the device pixels worth visiting; drawTurned walks such an area, steps through
 * source places in 16.16 fixed point, and uses bilinear for smooth samples and timesEach for
 * alpha. The area must already lie inside the target, since drawTurned does not clip to it.
 */
#include "runtime/render/TurnedPicture.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/CairoUtil.h"

namespace runtime {
namespace {

// Each byte of p times a / 255.
std::uint32_t timesEach(std::uint32_t p, std::uint32_t a) {
    // Two bytes at a time, as 16-bit lanes of one word.
    std::uint32_t rb = (p & 0x00FF00FFu) * a + 0x00800080u;
    // Divides by 255 with rounding, without a division. Byte 200 times 128 is 25600, plus 128 is
    // 25728; adding its own high byte, 100, and shifting by 8 gives 100.
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = ((p >> 8) & 0x00FF00FFu) * a + 0x00800080u;
    // These two bytes belong in the high half of each lane, so they are masked in place, not
    // shifted down.
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// Four pixels weighted by wx, wy out of 128.
std::uint32_t bilinear(std::uint32_t t00, std::uint32_t t10, std::uint32_t t01, std::uint32_t t11,
                       std::uint32_t wx, std::uint32_t wy) {
    // The four weights add up to 128 * 128 = 2^14, which the shift by 14 below takes out. With wx
    // 32 and wy 64 they are 6144, 2048, 6144 and 2048.
    const std::uint32_t w00 = (128 - wx) * (128 - wy), w10 = wx * (128 - wy);
    const std::uint32_t w01 = (128 - wx) * wy, w11 = wx * wy;
    std::uint32_t s = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t c = ((t00 >> shift) & 0xFF) * w00 + ((t10 >> shift) & 0xFF) * w10 +
                                ((t01 >> shift) & 0xFF) * w01 + ((t11 >> shift) & 0xFF) * w11;
        s |= ((c + (1u << 13)) >> 14) << shift;
    }
    return s;
}

}  // namespace

PixelRect turnedArea(const Rectangle& local, const Matrix& m) {
    return pixelsAround(inflated(m.transformRect(local), 1));
}

void drawTurned(const PixelTarget& target, const PixelRect& area, const Surface& src,
                const Matrix& m, double alpha, bool smooth) {
    if (area.isEmpty() || !src || alpha <= 0) return;
    const Matrix inv = m.inverted();
    const int w = src.width(), h = src.height();
    const std::uint32_t* pixels = src.row(0);
    const std::ptrdiff_t stride = src.stride() / 4;
    // The paint alpha as a solid mask of Cairo's takes it.
    const auto paint =
        static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 65535)) >> 8;
    const auto texel = [&](int x, int y) -> std::uint32_t {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : pixels[y * stride + x];
    };
    // Places in src in 1/65536 of a pixel, whole numbers from here on: each pixel's place
    // comes out the same whichever pixel a row starts from.
    constexpr double kOne = 65536;
    const double shift = smooth ? 0.5 : 0;  // bilinear weighs the pixels' centres
    const auto fixed = [](double v) { return static_cast<std::int64_t>(std::llround(v * kOne)); };
    const std::int64_t ua = fixed(inv.a), uc = fixed(inv.c), vb = fixed(inv.b), vd = fixed(inv.d);
    // Maps the centre of device pixel (0, 0), hence the halves of the inverse's coefficients.
    const std::int64_t u0 = fixed(inv.tx + 0.5 * (inv.a + inv.c) - shift);
    const std::int64_t v0 = fixed(inv.ty + 0.5 * (inv.b + inv.d) - shift);
    const std::int64_t uEnd = std::int64_t(w) << 16, vEnd = std::int64_t(h) << 16;
    // Smooth samples start up to one pixel before the edge, where the border pixels blend with the
    // transparent texels outside.
    const std::int64_t low = smooth ? -(std::int64_t(1) << 16) : 0;
    for (int y = area.y; y < area.bottom(); ++y) {
        // Biased so that row[x] takes a device x directly.
        std::uint32_t* row = target.pixels + (y - target.top) * target.stride - target.left;
        std::int64_t u = ua * area.x + uc * y + u0;
        std::int64_t v = vb * area.x + vd * y + v0;
        for (int x = area.x; x < area.right(); ++x, u += ua, v += vb) {
            if (u < low || v < low || u >= uEnd || v >= vEnd) continue;
            // The shift rounds down for negatives too: u = -32768 (half a pixel before the edge)
            // gives x0 = -1 and a weight of 64.
            const int x0 = static_cast<int>(u >> 16), y0 = static_cast<int>(v >> 16);
            std::uint32_t s;
            if (smooth) {
                // Rounds the fraction to 0..128; 65535 gives 128, all of the weight on the next
                // pixel.
                const auto wx = static_cast<std::uint32_t>(((u & 0xFFFF) + 256) >> 9);
                const auto wy = static_cast<std::uint32_t>(((v & 0xFFFF) + 256) >> 9);
                const std::uint32_t t00 = texel(x0, y0), t10 = texel(x0 + 1, y0);
                const std::uint32_t t01 = texel(x0, y0 + 1), t11 = texel(x0 + 1, y0 + 1);
                if ((t00 | t10 | t01 | t11) == 0) continue;
                s = bilinear(t00, t10, t01, t11, wx, wy);
            } else {
                s = pixels[y0 * stride + x0];
            }
            if (paint < 255) s = timesEach(s, paint);
            const std::uint32_t sa = s >> 24;
            if (sa == 0) continue;
            std::uint32_t& d = row[x];
            // Source over destination on premultiplied colours; an opaque sample replaces the
            // pixel.
            d = sa == 255 ? s : s + timesEach(d, 255 - sa);
        }
    }
}

}  // namespace runtime
