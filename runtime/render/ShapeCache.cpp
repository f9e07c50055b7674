/*
 * Paints an object's vector drawing into a picture and hands that picture back until something it
 * depends on differs. pictureFor finds the entry by the object's address, compares serial, drawing
 * revision, phase and colours, and repaints on a mismatch. endFrame advances the frame count that
 * entries are stamped with, which is how unused ones age and go.
 */
#include "runtime/render/ShapeCache.h"

#include <cmath>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"
#include "runtime/render/CairoUtil.h"
#include "runtime/render/DamageRegion.h"
#include "runtime/render/GraphicsPainter.h"

namespace runtime {
namespace {

constexpr double kMaxPicturePixels = 2048.0 * 2048.0;
// Frames a picture stays without being drawn. Unchanged parts of the stage are not redrawn,
// so this is counted in frames drawn, not in time.
constexpr std::uint64_t kKeptFrames = 600;

}  // namespace

const ShapeCache::Picture* ShapeCache::pictureFor(const DisplayObject& owner,
                                                  const Graphics& graphics, const Matrix& device,
                                                  const ColorTransform& ct) {
    // A move by whole pixels keeps the phase, so the picture is reused: tx 12.25 and 40.25 both
    // leave 0.25, and floor makes -0.75 leave 0.25 too.
    const Matrix phase{device.a,
                       device.b,
                       device.c,
                       device.d,
                       device.tx - std::floor(device.tx),
                       device.ty - std::floor(device.ty)};
    Entry& e = entries_[&owner];
    e.usedAt = frame_;
    if (e.picture.surface && e.serial == owner.serial() && e.drawing == graphics.changedAt() &&
        e.phase == phase && e.ct == ct)
        return &e.picture;
    // Strokes and antialiasing reach past the bounds a little.
    const PixelRect r = pixelsAround(inflated(phase.transformRect(graphics.bounds()), 2));
    if (r.isEmpty() || double(r.width) * r.height > kMaxPicturePixels) {
        // This ends the life of e, so nothing after it may touch the entry.
        entries_.erase(&owner);
        return nullptr;
    }
    e.serial = owner.serial();
    e.drawing = graphics.changedAt();
    e.phase = phase;
    e.ct = ct;
    e.picture = Picture{Surface(r.width, r.height), r.x, r.y};
    cairo_t* cr = cairo_create(e.picture.surface.cairo());
    // Moves the corner of r to the surface's origin; the picture's x and y keep the offset.
    setMatrix(cr, phase.concat(Matrix{1, 0, 0, 1, double(-r.x), double(-r.y)}));
    paintGraphics(cr, graphics, ct);
    cairo_destroy(cr);
    e.picture.surface.flush();
    return &e.picture;
}

void ShapeCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();)
        it = frame_ - it->second.usedAt > kKeptFrames ? entries_.erase(it) : std::next(it);
}

}  // namespace runtime
