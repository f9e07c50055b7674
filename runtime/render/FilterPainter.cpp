/*
 * Applies a list of filters, in order, to a layer's pixels in place, and computes how much margin
 * the list needs around the content. A blur filters the layer directly. Glow and drop shadow both
 * become a Halo, the glow with no offset, and haloLayer blurs a shifted copy of the alpha, colours
 * it and combines it with the object. The layer has to include the margin beforehand, because a
 * halo is cut off at its edges.
 */
#include "runtime/render/FilterPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "runtime/render/BoxBlur.h"

namespace runtime {
namespace {

// What glow and drop shadow share: a blurred, coloured copy of the alpha, outside or inside.
struct Halo {
    std::uint32_t color;
    double alpha;
    double blurX, blurY, strength;
    int quality;
    bool inner, knockout, hideObject;
    int dx, dy;
};

int reach(double blurX, double blurY, int quality) {
    // The larger radius serves both axes, so the margin is the same on all sides.
    return blurReach(std::max(blurRadius(blurX, quality), blurRadius(blurY, quality)));
}

void blurLayer(Surface& layer, const BlurFilter& f) {
    boxBlur(layer.cairo(), blurRadius(f.blurX, f.quality), blurRadius(f.blurY, f.quality));
}

std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    // Multiplies two 0..255 values as fractions of 255, rounding to nearest: 255 and 128 give 128.
    return (a * b + 127) / 255;
}

void haloLayer(Surface& layer, const Halo& h) {
    layer.flush();
    const int w = layer.width(), ht = layer.height();
    if (w <= 0 || ht <= 0) return;
    std::uint8_t* const base = reinterpret_cast<std::uint8_t*>(layer.row(0));
    const std::ptrdiff_t layerStride = layer.stride();
    const auto layerRow = [&](int y) {
        return reinterpret_cast<std::uint32_t*>(base + y * layerStride);
    };
    // The alpha plane, inverted for inner halos, shifted by the shadow's offset.
    cairo_surface_t* plane = cairo_image_surface_create(CAIRO_FORMAT_A8, w, ht);
    cairo_surface_flush(plane);
    std::uint8_t* const data = cairo_image_surface_get_data(plane);
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(plane);
    // An inner halo spreads inward from whatever is not the object. Places without a source pixel
    // count as fully outside, which is 255 in the inverted plane.
    const std::uint8_t outside = h.inner ? 255 : 0;
    // The columns of a row that have a source pixel.
    const int x0 = std::clamp(h.dx, 0, w), x1 = std::clamp(w + h.dx, 0, w);
    for (int y = 0; y < ht; ++y) {
        std::uint8_t* dst = data + y * stride;
        const int sy = y - h.dy;
        if (sy < 0 || sy >= ht || x0 >= x1) {
            std::fill(dst, dst + w, outside);
            continue;
        }
        std::fill(dst, dst + x0, outside);
        std::fill(dst + x1, dst + w, outside);
        const std::uint32_t* src = layerRow(sy);
        if (h.inner)
            for (int x = x0; x < x1; ++x)
                dst[x] = static_cast<std::uint8_t>(255 - (src[x - h.dx] >> 24));
        else
            for (int x = x0; x < x1; ++x) dst[x] = static_cast<std::uint8_t>(src[x - h.dx] >> 24);
    }
    // The plane was written directly, so Cairo is told before the blur uses it, and it is flushed
    // again before its bytes are read.
    cairo_surface_mark_dirty(plane);
    boxBlur(plane, blurRadius(h.blurX, h.quality), blurRadius(h.blurY, h.quality));
    cairo_surface_flush(plane);

    // The halo's alpha for each blurred level, and the halo premultiplied at that alpha.
    const double k = std::clamp(h.alpha, 0.0, 1.0);
    const std::uint32_t cr = (h.color >> 16) & 0xff, cg = (h.color >> 8) & 0xff,
                        cb = h.color & 0xff;
    std::uint32_t haloAlpha[256];
    std::uint32_t halo[256][4];
    std::uint32_t haloPixel[256];
    // A blurred level has just 256 values, so the halo is computed once per level and looked up
    // per pixel. Strength is applied and capped before alpha: level 100 with strength 2 and alpha
    // 0.5 gives 200, then 100. A strong halo thus gets a harder edge but never exceeds its own
    // alpha.
    for (int v = 0; v < 256; ++v) {
        const double strong = std::min(255.0, v * h.strength);
        const auto ga = static_cast<std::uint32_t>(std::lround(strong * k));
        haloAlpha[v] = ga;
        halo[v][0] = mul255(cb, ga);
        halo[v][1] = mul255(cg, ga);
        halo[v][2] = mul255(cr, ga);
        halo[v][3] = ga;
        haloPixel[v] = (ga << 24) | (halo[v][2] << 16) | (halo[v][1] << 8) | halo[v][0];
    }
    const bool plain = !h.inner && !h.knockout && !h.hideObject;
    for (int y = 0; y < ht; ++y) {
        std::uint32_t* row = layerRow(y);
        const std::uint8_t* levels = data + y * stride;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t* g = halo[levels[x]];
            const std::uint32_t ga = haloAlpha[levels[x]];
            const std::uint32_t obj = row[x];
            const std::uint32_t oa = obj >> 24;
            if (plain) {
                // The object over the halo: only the halo where the object is transparent,
                // only the object where it is opaque or no halo is.
                if (obj == 0) {
                    row[x] = haloPixel[levels[x]];
                    continue;
                }
                if (oa == 255 || ga == 0) continue;
            }
            std::uint32_t out[4];
            for (int c = 0; c < 4; ++c) {
                const std::uint32_t o = (obj >> (8 * c)) & 0xff;
                // Outside the object, knockout keeps the halo only as far as the object is
                // transparent and drops the object itself, while hideObject keeps the full halo in
                // its place.
                if (!h.inner) {
                    if (h.knockout)
                        out[c] = mul255(g[c], 255 - oa);
                    else if (h.hideObject)
                        out[c] = g[c];
                    else
                        out[c] = o + mul255(g[c], 255 - oa);  // object over halo
                } else {
                    // Scaling by the object's alpha stops the halo from spilling out. Without
                    // knockout the pixel keeps the object's alpha, and its colours fade beneath
                    // the halo: a value of 200 under halo alpha 100 contributes 122.
                    const std::uint32_t in = mul255(g[c], oa);  // halo inside the object
                    if (h.knockout)
                        out[c] = in;
                    else if (c == 3)
                        out[c] = oa;
                    else
                        out[c] = in + (h.hideObject ? 0 : mul255(o, 255 - ga));
                }
            }
            // The caps keep a sum above 255 from carrying into the next channel's bits.
            row[x] = (std::min(out[3], 255u) << 24) | (std::min(out[2], 255u) << 16) |
                     (std::min(out[1], 255u) << 8) | std::min(out[0], 255u);
        }
    }
    cairo_surface_destroy(plane);
    layer.markDirty();
}

}  // namespace

int filterMargin(const FilterList& filters) {
    // Margins add up because each filter works on the result of the one before. Inner halos stay
    // within the object and need none.
    int m = 0;
    for (const BitmapFilter& f : filters) {
        if (const auto* b = std::get_if<BlurFilter>(&f)) {
            m += reach(b->blurX, b->blurY, b->quality);
        } else if (const auto* g = std::get_if<GlowFilter>(&f)) {
            if (!g->inner) m += reach(g->blurX, g->blurY, g->quality);
        } else if (const auto* d = std::get_if<DropShadowFilter>(&f)) {
            if (!d->inner)
                m += reach(d->blurX, d->blurY, d->quality) +
                     static_cast<int>(std::ceil(std::abs(d->distance)));
        }
    }
    return m;
}

void applyFilters(Surface& layer, const FilterList& filters) {
    for (const BitmapFilter& f : filters) {
        if (const auto* b = std::get_if<BlurFilter>(&f)) {
            blurLayer(layer, *b);
        } else if (const auto* g = std::get_if<GlowFilter>(&f)) {
            haloLayer(layer, {g->color, g->alpha, g->blurX, g->blurY, g->strength, g->quality,
                              g->inner, g->knockout, false, 0, 0});
        } else if (const auto* d = std::get_if<DropShadowFilter>(&f)) {
            // The angle is in degrees, and rows run downward, so 90 moves the shadow down. A
            // distance of 4 at 45 degrees rounds to 3 pixels on each axis, within the 4 that
            // filterMargin allows.
            const double rad = d->angle * std::numbers::pi / 180;
            haloLayer(layer, {d->color, d->alpha, d->blurX, d->blurY, d->strength, d->quality,
                              d->inner, d->knockout, d->hideObject,
                              static_cast<int>(std::lround(std::cos(rad) * d->distance)),
                              static_cast<int>(std::lround(std::sin(rad) * d->distance))});
        }
    }
}

}  // namespace runtime
