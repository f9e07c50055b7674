/*
 * Collects the pixels to redraw as a short list of integer rectangles clipped to the frame. An
 * added rectangle absorbs those near it, and when the list grows too long or covers too much, it
 * collapses to one rectangle for the whole frame and ignores further adds until the next reset. A
 * region needs a reset before use, because its frame starts with no size and clips everything
 * away.
 */
#include "runtime/render/DamageRegion.h"

#include <algorithm>
#include <cmath>

namespace runtime {
namespace {

constexpr std::size_t kMaxRects = 12;

// Rectangles this close merge: two redraws cost more than the strip between them.
constexpr int kMergeGap = 8;

// An empty argument would still stretch the result, so callers rule that out first.
PixelRect bounds(const PixelRect& a, const PixelRect& b) {
    const int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    return {l, t, std::max(a.right(), b.right()) - l, std::max(a.bottom(), b.bottom()) - t};
}

bool near(const PixelRect& a, const PixelRect& b) {
    return a.x <= b.right() + kMergeGap && b.x <= a.right() + kMergeGap &&
           a.y <= b.bottom() + kMergeGap && b.y <= a.bottom() + kMergeGap;
}

}  // namespace

PixelRect united(const PixelRect& a, const PixelRect& b) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    return bounds(a, b);
}

PixelRect pixelsAround(const Rectangle& r) {
    // The size test is negated so that a NaN width or height is rejected too.
    if (!(r.width > 0 && r.height > 0) || !std::isfinite(r.x) || !std::isfinite(r.y) ||
        !std::isfinite(r.right()) || !std::isfinite(r.bottom()))
        return {};
    // Far outside any frame: clamp before converting.
    const auto clampd = [](double v) { return std::clamp(v, -1e7, 1e7); };
    const int l = static_cast<int>(std::floor(clampd(r.x)));
    const int t = static_cast<int>(std::floor(clampd(r.y)));
    const int rr = static_cast<int>(std::ceil(clampd(r.right())));
    const int b = static_cast<int>(std::ceil(clampd(r.bottom())));
    return {l, t, rr - l, b - t};
}

void DamageRegion::reset(int width, int height) {
    rects_.clear();
    width_ = width;
    height_ = height;
    full_ = false;
}

void DamageRegion::add(const PixelRect& r) {
    if (full_) return;
    const int l = std::max(r.x, 0), t = std::max(r.y, 0);
    PixelRect c{l, t, std::min(r.right(), width_) - l, std::min(r.bottom(), height_) - t};
    if (c.isEmpty()) return;
    // Merge with every rectangle it comes near, again with the grown one.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it) {
            if (!near(*it, c)) continue;
            c = bounds(*it, c);
            rects_.erase(it);
            merged = true;
            // The erase invalidated the iterator, and the grown rectangle may now be near one
            // already passed, so the scan starts over. With 0..10 and 30..40 held apart, adding
            // 15..25 joins all three.
            break;
        }
    }
    rects_.push_back(c);
    long long area = 0;
    // Near rectangles have merged, so none overlap and the sum counts no pixel twice.
    for (const PixelRect& p : rects_) area += static_cast<long long>(p.width) * p.height;
    if (rects_.size() > kMaxRects || 2 * area > static_cast<long long>(width_) * height_) {
        rects_.assign(1, PixelRect{0, 0, width_, height_});
        full_ = true;
    }
}

bool DamageRegion::intersects(const PixelRect& r) const {
    return std::any_of(rects_.begin(), rects_.end(),
                       [&](const PixelRect& p) { return p.intersects(r); });
}

}  // namespace runtime
