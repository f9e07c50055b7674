/*
 * Stores a grid of pixels and edits, copies and measures it. Editing methods keep their writes
 * inside the grid and end in markChanged, which raises this bitmap's revision and records the
 * change for the whole display. isOpaque and inkBounds scan the pixels once and keep the answer
 * until the revision moves on, so a direct write that is not followed by markChanged leaves them
 * stale.
 */
#include "runtime/display/BitmapData.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Log.h"
#include "runtime/display/DisplayRevision.h"

namespace runtime {

namespace {
constexpr int kMaxSide = 16384;

// Clamps and logs instead of failing: 20000 becomes 16384 and -5 becomes 0, so the pixel count can
// be neither negative nor too large.
int side(int v) {
    if (v < 0 || v > kMaxSide) {
        logError("display", "bitmap size out of range: " + std::to_string(v));
        return std::clamp(v, 0, kMaxSide);
    }
    return v;
}

// A coordinate as a whole pixel; NaN and far-away values must not reach the int conversion.
int toPixel(double v) {
    if (std::isnan(v)) return 0;
    // The limit of 65536 either way leaves room to add and subtract such coordinates in an int.
    return static_cast<int>(std::clamp(std::round(v), -4.0 * kMaxSide, 4.0 * kMaxSide));
}

// Integer pixel bounds of a rectangle clipped to 0..w, 0..h.
struct Span {
    int x0, y0, x1, y1;
};
// Edges round to the nearest pixel, and x1 and y1 are exclusive: x = 1.4 with width 3 has edges
// 1.4 and 4.4, which covers pixels 1 to 3. A rectangle wholly outside collapses to an empty span.
Span clip(const Rectangle& r, int w, int h) {
    const auto lo = [](double v, int max) {
        if (std::isnan(v)) return 0;
        return static_cast<int>(std::clamp(std::round(v), 0.0, double(max)));
    };
    return {lo(r.x, w), lo(r.y, h), lo(r.right(), w), lo(r.bottom(), h)};
}

// Blends straight-alpha colours: each is weighted by its alpha, and the sum is divided by the
// resulting alpha. Half-transparent red 0x80FF0000 over solid blue 0xFF0000FF gives 0xFF80007F.
std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
    const double sa = (src >> 24) / 255.0, da = (dst >> 24) / 255.0;
    const double oa = sa + da * (1 - sa);
    // Two fully transparent pixels would make the division below 0 / 0.
    if (oa <= 0) return 0;
    std::uint32_t out = static_cast<std::uint32_t>(std::round(oa * 255)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const double sc = (src >> shift) & 0xFF, dc = (dst >> shift) & 0xFF;
        const double c = (sc * sa + dc * da * (1 - sa)) / oa;
        out |= static_cast<std::uint32_t>(std::clamp(std::round(c), 0.0, 255.0)) << shift;
    }
    return out;
}
}  // namespace

// width_ and height_ are declared before pixels_, so they are already clamped when the buffer is
// sized from them.
BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fill)
    : width_(side(width)),
      height_(side(height)),
      transparent_(transparent),
      pixels_(std::size_t(width_) * std::size_t(height_), transparent ? fill : fill | 0xFF000000) {}

BitmapData::BitmapData(int width, int height, std::vector<std::uint32_t> pixels, bool transparent)
    : width_(side(width)),
      height_(side(height)),
      transparent_(transparent),
      pixels_(std::move(pixels)) {
    const std::size_t n = std::size_t(width_) * std::size_t(height_);
    if (pixels_.size() != n) {
        logError("display", "bitmap pixel count does not match its size");
        // Later indexing relies on exactly width_ * height_ entries: missing ones are added as 0
        // and surplus ones cut off.
        pixels_.resize(n, 0);
    }
    if (!transparent_) {
        for (auto& p : pixels_) p |= 0xFF000000;
    }
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[std::size_t(y) * width_ + x];
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[std::size_t(y) * width_ + x] = transparent_ ? argb : argb | 0xFF000000;
    markChanged();
}

void BitmapData::setPixel(int x, int y, std::uint32_t rgb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    auto& p = pixels_[std::size_t(y) * width_ + x];
    // On a transparent bitmap a pixel with alpha 0 therefore stays invisible, whatever its new
    // colour.
    p = (p & 0xFF000000) | (rgb & 0xFFFFFF);
    markChanged();
}

void BitmapData::fillRect(const Rectangle& r, std::uint32_t argb) {
    const Span s = clip(r, width_, height_);
    const std::uint32_t v = transparent_ ? argb : argb | 0xFF000000;
    for (int y = s.y0; y < s.y1; ++y) {
        std::fill_n(pixels_.begin() + std::ptrdiff_t(y) * width_ + s.x0, s.x1 - s.x0, v);
    }
    markChanged();
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect,
                            const Point& destPoint, bool mergeAlpha) {
    const Span s = clip(sourceRect, source.width_, source.height_);
    const int dx = toPixel(destPoint.x) - (s.x0 - toPixel(sourceRect.x));
    const int dy = toPixel(destPoint.y) - (s.y0 - toPixel(sourceRect.y));
    // A bitmap copying onto itself reads from a snapshot: overlapping blocks would otherwise
    // read rows already overwritten.
    std::vector<std::uint32_t> snapshot;
    if (&source == this) snapshot = pixels_;
    const std::vector<std::uint32_t>& from = &source == this ? snapshot : source.pixels_;
    std::vector<std::uint32_t> row;
    for (int y = s.y0; y < s.y1; ++y) {
        const int ty = dy + (y - s.y0);
        if (ty < 0 || ty >= height_) continue;
        row.assign(from.begin() + std::ptrdiff_t(y) * source.width_ + s.x0,
                   from.begin() + std::ptrdiff_t(y) * source.width_ + s.x1);
        for (int i = 0; i < int(row.size()); ++i) {
            const int tx = dx + i;
            if (tx < 0 || tx >= width_) continue;
            auto& d = pixels_[std::size_t(ty) * width_ + tx];
            // An opaque source counts as solid, so blending it simply replaces the destination.
            std::uint32_t v = source.transparent_ ? row[i] : row[i] | 0xFF000000;
            if (mergeAlpha) v = over(v, d);
            d = transparent_ ? v : v | 0xFF000000;
        }
    }
    markChanged();
}

// The copy owns its pixels and starts again at revision 1, so revisions can be compared only
// within one bitmap.
std::shared_ptr<BitmapData> BitmapData::clone() const {
    return std::make_shared<BitmapData>(width_, height_, pixels_, transparent_);
}

bool BitmapData::isOpaque() const {
    if (!transparent_) return true;
    // opaqueRevision_ starts at 0 and revision_ at 1, so the first call scans. A bitmap without
    // pixels counts as opaque.
    if (opaqueRevision_ != revision_) {
        opaque_ = std::all_of(pixels_.begin(), pixels_.end(),
                              [](std::uint32_t p) { return (p >> 24) == 0xFF; });
        opaqueRevision_ = revision_;
    }
    return opaque_;
}

Rectangle BitmapData::inkBounds() const {
    if (!transparent_) return rect();
    if (inkRevision_ == revision_) return ink_;
    inkRevision_ = revision_;
    const auto inked = [&](int y) {
        const std::uint32_t* row = pixels_.data() + std::size_t(y) * width_;
        return std::any_of(row, row + width_, [](std::uint32_t p) { return (p >> 24) != 0; });
    };
    // Trimming empty rows from both ends first spares the column search below from reading them.
    int top = 0, bottom = height_;
    while (top < bottom && !inked(top)) ++top;
    while (bottom > top && !inked(bottom - 1)) --bottom;
    // Each row is searched only outside the columns already known to hold ink. With ink at (3, 2)
    // and (5, 4) alone, top is 2, bottom 5, left 3 and right 6, giving a 3 by 3 rectangle at (3,
    // 2). With no ink, left stays at width_ and right at 0, which yields the empty rectangle.
    int left = width_, right = 0;
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* row = pixels_.data() + std::size_t(y) * width_;
        for (int x = 0; x < left; ++x)
            if (row[x] >> 24) {
                left = x;
                break;
            }
        for (int x = width_ - 1; x >= right; --x)
            if (row[x] >> 24) {
                right = x + 1;
                break;
            }
    }
    ink_ = right > left
               ? Rectangle{double(left), double(top), double(right - left), double(bottom - top)}
               : Rectangle{};
    return ink_;
}

void BitmapData::markChanged() {
    ++revision_;
    changedAt_ = bumpDisplayRevision();
    lastChange() = changedAt_;
}

std::uint64_t& BitmapData::lastChange() {
    static std::uint64_t at = 0;
    return at;
}

}  // namespace runtime
