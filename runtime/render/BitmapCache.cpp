/*
 * Converts bitmaps between straight and premultiplied pixels and caches the resulting surfaces.
 * surfaceFor() and screenCopy() both go through variantFor(), which rebuilds an entry when its
 * bitmap has changed and finds or makes the colour variant; screenCopy() then keeps scaled copies
 * inside that variant. The surfaces handed out belong to the cache, and a later call for the same
 * bitmap may replace or move them, so callers should not hold on to them.
 */
#include "runtime/render/BitmapCache.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/ColorMath.h"

namespace runtime {
namespace {

constexpr std::size_t kVariantsPerBitmap = 4;
constexpr std::size_t kScreenCopiesPerVariant = 3;
constexpr double kMaxCopyPixels = 4096.0 * 4096.0;

// Each channel value times or divided by each alpha, rounded: a lookup instead of a division
// per channel (pictures are converted whole when they are drawn or cached).
struct ChannelTables {
    std::uint8_t times[256][256];
    std::uint8_t over[256][256];
    ChannelTables() {
        for (std::uint32_t a = 0; a < 256; ++a)
            for (std::uint32_t c = 0; c < 256; ++c) {
                // With alpha 128, channel 200 becomes (200 * 128 + 127) / 255 = 100, and the way
                // back gives (100 * 255 + 64) / 128 = 199: a round trip can lose a step.
                times[a][c] = static_cast<std::uint8_t>((c * a + 127) / 255);
                // The cap matters for a channel greater than its alpha, which would otherwise wrap
                // in eight bits; alpha 0 is handled apart to avoid dividing by zero.
                over[a][c] =
                    a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (c * 255 + a / 2) / a));
            }
    }
};

const ChannelTables& tables() {
    static const ChannelTables t;
    return t;
}

// m is the table row for the pixel's alpha; the alpha itself passes through unchanged.
std::uint32_t convert(std::uint32_t p, const std::uint8_t* m) {
    return (p & 0xff000000u) | (std::uint32_t(m[(p >> 16) & 0xff]) << 16) |
           (std::uint32_t(m[(p >> 8) & 0xff]) << 8) | m[p & 0xff];
}

std::uint32_t premultiply(std::uint32_t p, const ChannelTables& t) {
    const std::uint32_t a = p >> 24;
    if (a == 255) return p;
    // The colour of a fully transparent pixel is lost here and cannot be recovered by
    // unpremultiply().
    if (a == 0) return 0;
    return convert(p, t.times[a]);
}

std::uint32_t unpremultiply(std::uint32_t p, const ChannelTables& t) {
    const std::uint32_t a = p >> 24;
    if (a == 255 || a == 0) return a == 0 ? 0 : p;
    return convert(p, t.over[a]);
}

}  // namespace

Surface BitmapCache::toSurface(const BitmapData& data) {
    Surface s(data.width(), data.height());
    const ChannelTables& t = tables();
    const std::vector<std::uint32_t>& px = data.pixels();
    for (int y = 0; y < data.height(); ++y) {
        std::uint32_t* row = s.row(y);
        const std::uint32_t* src = px.data() + static_cast<std::size_t>(y) * data.width();
        for (int x = 0; x < data.width(); ++x) row[x] = premultiply(src[x], t);
    }
    s.markDirty();
    return s;
}

void BitmapCache::copyToBitmapData(const Surface& surface, BitmapData& data) {
    surface.flush();
    // copyRowsToBitmapData() neither flushes the surface nor marks the data, so a caller that
    // splits the rows itself has to do both around the whole job.
    copyRowsToBitmapData(surface, data, 0, std::min(surface.height(), data.height()));
    data.markChanged();
}

void BitmapCache::copyRowsToBitmapData(const Surface& surface, BitmapData& data, int top,
                                       int rows) {
    const int w = std::min(surface.width(), data.width());
    const int end = std::min({top + rows, surface.height(), data.height()});
    const ChannelTables& t = tables();
    // Opaque data gets alpha 255 in every pixel written, so a fully transparent surface pixel
    // becomes black, 0xff000000.
    const std::uint32_t opaque = data.transparent() ? 0 : 0xff000000u;
    for (int y = std::max(0, top); y < end; ++y) {
        const std::uint32_t* row = surface.row(y);
        std::uint32_t* dst = data.data() + static_cast<std::size_t>(y) * data.width();
        for (int x = 0; x < w; ++x) dst[x] = unpremultiply(row[x], t) | opaque;
    }
}

BitmapCache::Variant& BitmapCache::variantFor(const std::shared_ptr<BitmapData>& data,
                                              const ColorTransform& ct) {
    Entry& e = entries_[data.get()];
    // The map key is a bare address, which a new bitmap may reuse after an old one dies; comparing
    // the locked pointer catches that, and the revision catches edits. A fresh entry fails the
    // first test and is filled here.
    if (e.data.lock() != data || e.revision != data->revision()) {
        e.data = data;
        e.revision = data->revision();
        e.plain = Variant{{}, toSurface(*data), {}};
        e.variants.clear();
    }
    ColorTransform key = ct;
    // Transforms that differ only in alpha multiplier share one variant, and those that change
    // nothing else use the plain surface.
    key.alphaMultiplier = 1;
    if (key.isIdentity()) return e.plain;
    for (Variant& v : e.variants)
        if (v.ct == key) return v;
    // The variant made first goes, however recently it was used, and its screen copies go with it.
    if (e.variants.size() >= kVariantsPerBitmap) e.variants.erase(e.variants.begin());
    Surface s = e.plain.surface.copy();
    applyColorTransform(s.cairo(), key);
    e.variants.push_back({key, std::move(s), {}});
    return e.variants.back();
}

const Surface& BitmapCache::surfaceFor(const std::shared_ptr<BitmapData>& data,
                                       const ColorTransform& ct) {
    return variantFor(data, ct).surface;
}

const Surface* BitmapCache::screenCopy(const std::shared_ptr<BitmapData>& data,
                                       const ColorTransform& ct, double sx, double sy, double fx,
                                       double fy, cairo_filter_t filter) {
    Variant& v = variantFor(data, ct);
    ++asked_;
    for (ScreenCopy& c : v.screens)
        if (c.sx == sx && c.sy == sy && c.fx == fx && c.fy == fy && c.filter == filter) {
            c.usedAt = asked_;
            return &c.surface;
        }
    const double w = std::ceil(fx + data->width() * sx), h = std::ceil(fy + data->height() * sy);
    // Sizes are compared as doubles, before the casts to int. With width 100, sx 0.5 and fx 0.25
    // the copy is ceil(50.25) = 51 wide; a result below one pixel also gives null.
    if (w < 1 || h < 1 || w * h > kMaxCopyPixels) return nullptr;
    if (v.screens.size() >= kScreenCopiesPerVariant)
        v.screens.erase(std::min_element(
            v.screens.begin(), v.screens.end(),
            [](const ScreenCopy& a, const ScreenCopy& b) { return a.usedAt < b.usedAt; }));
    ScreenCopy& c = v.screens.emplace_back(ScreenCopy{
        sx, sy, fx, fy, filter, Surface(static_cast<int>(w), static_cast<int>(h)), asked_});
    cairo_t* cr = cairo_create(c.surface.cairo());
    // Translating before scaling keeps the shift in target pixels: with fx 0.25 and sx 0.5, source
    // x 10 lands at 5.25.
    cairo_translate(cr, fx, fy);
    cairo_scale(cr, sx, sy);
    cairo_set_source_surface(cr, v.surface.cairo(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), filter);
    cairo_paint(cr);
    cairo_destroy(cr);
    c.surface.flush();
    return &c.surface;
}

void BitmapCache::prune() {
    // Entries hold their bitmaps weakly, so a dead bitmap's surfaces stay in memory until this
    // runs or its address is reused.
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second.data.expired() ? entries_.erase(it) : std::next(it);
}

}  // namespace runtime
