#include "runtime/render/PictureCache.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/DisplayObject.h"
#include "runtime/render/CairoUtil.h"
#include "runtime/render/DamageRegion.h"

namespace runtime {
namespace {

constexpr double kMaxPicturePixels = 2048.0 * 2048.0;
// Frames a picture stays without being drawn. Unchanged parts of the stage are not redrawn,
// so this is counted in frames drawn, not in time.
constexpr std::uint64_t kKeptFrames = 600;

bool sameContent(const PictureCache::Content& a, const PictureCache::Content& b) {
    return a.drawing == b.drawing && a.bounds == b.bounds && a.ct == b.ct && a.kind == b.kind;
}

}  // namespace

const PictureCache::Picture* PictureCache::pictureFor(const DisplayObject& owner,
                                                      const Content& content, const Matrix& device,
                                                      const std::function<void(cairo_t*)>& paint) {
    const Matrix phase{device.a,
                       device.b,
                       device.c,
                       device.d,
                       device.tx - std::floor(device.tx),
                       device.ty - std::floor(device.ty)};
    Entry& e = entries_[&owner];
    e.usedAt = frame_;
    if (e.picture.surface && e.serial == owner.serial() && sameContent(e.content, content) &&
        e.phase == phase)
        return &e.picture;
    // Strokes and antialiasing reach past the bounds a little.
    const PixelRect r = pixelsAround(inflated(phase.transformRect(content.bounds), 2));
    if (r.isEmpty() || double(r.width) * r.height > kMaxPicturePixels) {
        entries_.erase(&owner);
        return nullptr;
    }
    e.serial = owner.serial();
    e.content = content;
    e.phase = phase;
    // A drawing that changes in place (a countdown) redraws into the pixels it had.
    Surface kept = std::move(e.picture.surface);
    e.picture = Picture{};
    if (kept && kept.width() == r.width && kept.height() == r.height) {
        kept.clear();
        e.picture.surface = std::move(kept);
    } else {
        e.picture.surface = Surface(r.width, r.height);
    }
    e.picture.x = r.x;
    e.picture.y = r.y;
    cairo_t* cr = cairo_create(e.picture.surface.cairo());
    setMatrix(cr, phase.concat(Matrix{1, 0, 0, 1, double(-r.x), double(-r.y)}));
    paint(cr);
    cairo_destroy(cr);
    e.picture.surface.flush();
    return &e.picture;
}

bool PictureCache::Picture::opaqueOver(int frameWidth, int frameHeight,
                                       const Matrix& device) const {
    // The frame in the picture's pixels.
    const int left = -(static_cast<int>(std::floor(device.tx)) + x);
    const int top = -(static_cast<int>(std::floor(device.ty)) + y);
    const int asked[4] = {frameWidth, frameHeight, left, top};
    if (std::equal(asked, asked + 4, checked_)) return opaque_;
    std::copy(asked, asked + 4, checked_);
    opaque_ = left >= 0 && top >= 0 && left + frameWidth <= surface.width() &&
              top + frameHeight <= surface.height();
    for (int row = top; opaque_ && row < top + frameHeight; ++row) {
        const std::uint32_t* p = surface.row(row) + left;
        opaque_ = std::all_of(p, p + frameWidth, [](std::uint32_t v) { return v >= 0xFF000000u; });
    }
    return opaque_;
}

void PictureCache::composite(cairo_t* cr, const Picture& picture, const Matrix& device,
                             double alpha) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, picture.surface.cairo(), std::floor(device.tx) + picture.x,
                             std::floor(device.ty) + picture.y);
    if (alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, std::max(0.0, alpha));
    cairo_restore(cr);
}

void PictureCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();)
        it = frame_ - it->second.usedAt > kKeptFrames ? entries_.erase(it) : std::next(it);
}

}  // namespace runtime
