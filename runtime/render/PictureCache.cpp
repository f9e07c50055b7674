/*
 * Keeps one rendered picture for each display object and redraws it only when its key changes.
 * pictureFor() compares the object's serial, content and transform with the entry, and on a
 * mismatch paints anew and records which tiles hold pixels. composite() then places the picture at
 * a whole pixel, through FrameBlit when given one and through Cairo otherwise. endFrame() must run
 * once a frame, since its counter is what ages the entries.
 */
#include "runtime/render/PictureCache.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/DisplayObject.h"
#include "runtime/render/CairoUtil.h"
#include "runtime/render/DamageRegion.h"
#include "runtime/render/FrameBlit.h"

namespace runtime {
namespace {

constexpr double kMaxPicturePixels = 2048.0 * 2048.0;
// Frames a picture stays without being drawn. Unchanged parts of the stage are not redrawn,
// so this is counted in frames drawn, not in time.
constexpr std::uint64_t kKeptFrames = 600;
// Smaller tiles would follow the drawing more closely but give more rectangles to composite.
constexpr int kTile = 32;

// The tiles of a surface that hold any pixel, as rectangles: runs along each row of tiles,
// a run joined to the one above it when they span the same columns.
std::vector<PixelRect> filledTiles(const Surface& s) {
    std::vector<PixelRect> rects;
    const int width = s.width(), height = s.height();
    const std::uint32_t* pixels = s.row(0);
    const std::ptrdiff_t stride = s.stride() / 4;
    std::vector<std::size_t> open, next;  // rects that reach down to this row of tiles
    std::vector<PixelRect> runs;
    for (int top = 0; top < height; top += kTile) {
        const int rows = std::min(kTile, height - top);
        runs.clear();
        for (int left = 0; left < width; left += kTile) {
            const int cols = std::min(kTile, width - left);
            std::uint32_t any = 0;
            // Stops after the first row with a nonzero pixel; only an empty tile is read to its
            // end.
            for (int y = top; y < top + rows && !any; ++y) {
                const std::uint32_t* p = pixels + y * stride + left;
                for (int x = 0; x < cols; ++x) any |= p[x];
            }
            if (!any) continue;
            if (!runs.empty() && runs.back().right() == left)
                runs.back().width += cols;
            else
                runs.push_back({left, top, cols, rows});
        }
        next.clear();
        for (const PixelRect& run : runs) {
            // open holds indexes, not pointers, because rects may reallocate as it grows. A filled
            // surface of 70 by 40 has a run of 32 + 32 + 6 = 70 columns in both tile rows, and the
            // second adds its 8 rows to the first's 32: one rectangle.
            const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t i) {
                return rects[i].x == run.x && rects[i].width == run.width;
            });
            if (above != open.end()) {
                rects[*above].height += run.height;
                next.push_back(*above);
            } else {
                next.push_back(rects.size());
                rects.push_back(run);
            }
        }
        // A rectangle not extended in this row drops out here, so nothing can join it across a
        // gap.
        std::swap(open, next);
    }
    return rects;
}

bool sameContent(const PictureCache::Content& a, const PictureCache::Content& b) {
    return a.drawing == b.drawing && a.bounds == b.bounds && a.ct == b.ct && a.kind == b.kind;
}

}  // namespace

const PictureCache::Picture* PictureCache::pictureFor(const DisplayObject& owner,
                                                      const Content& content, const Matrix& device,
                                                      const std::function<void(cairo_t*)>& paint) {
    // Only the fraction of the place counts: moving from 10.25 to 13.25 keeps 0.25 and the
    // picture, while moving to 13.5 redraws it.
    const Matrix phase{device.a,
                       device.b,
                       device.c,
                       device.d,
                       device.tx - std::floor(device.tx),
                       device.ty - std::floor(device.ty)};
    Entry& e = entries_[&owner];
    e.usedAt = frame_;
    // Entries are found by address, which a new object may take over from a deleted one; the
    // serial tells them apart. A new entry has no surface and falls through.
    if (e.picture.surface && e.serial == owner.serial() && sameContent(e.content, content) &&
        e.phase == phase)
        return &e.picture;
    // Strokes and antialiasing reach past the bounds a little.
    const PixelRect r = pixelsAround(inflated(phase.transformRect(content.bounds), 2));
    if (r.isEmpty() || double(r.width) * r.height > kMaxPicturePixels) {
        // Drops the entry just made or gone stale; e must not be used after this.
        entries_.erase(&owner);
        return nullptr;
    }
    e.serial = owner.serial();
    e.content = content;
    e.phase = phase;
    // A drawing that changes in place (a countdown) redraws into the pixels it had.
    Surface kept = std::move(e.picture.surface);
    // Also forgets the filled tiles and the remembered opaqueOver() answer, which described the
    // old pixels.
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
    // The phase applies first, then the shift that brings the picture's corner to pixel (0, 0).
    setMatrix(cr, phase.concat(Matrix{1, 0, 0, 1, double(-r.x), double(-r.y)}));
    paint(cr);
    cairo_destroy(cr);
    // The tiles are read straight from memory, so Cairo's drawing must have arrived there.
    e.picture.surface.flush();
    e.picture.filled = filledTiles(e.picture.surface);
    e.picture.solid = e.picture.filled.size() == 1 && e.picture.filled[0].width == r.width &&
                      e.picture.filled[0].height == r.height;
    // Points into the entry, so it holds until that entry is redrawn or dropped.
    return &e.picture;
}

bool PictureCache::Picture::opaqueOver(int frameWidth, int frameHeight,
                                       const Matrix& device) const {
    // The frame in the picture's pixels.
    const int left = -(static_cast<int>(std::floor(device.tx)) + x);
    const int top = -(static_cast<int>(std::floor(device.ty)) + y);
    const int asked[4] = {frameWidth, frameHeight, left, top};
    // Reading every pixel of a frame is slow, so a repeated question gets the stored answer.
    if (std::equal(asked, asked + 4, checked_)) return opaque_;
    std::copy(asked, asked + 4, checked_);
    opaque_ = left >= 0 && top >= 0 && left + frameWidth <= surface.width() &&
              top + frameHeight <= surface.height();
    for (int row = top; opaque_ && row < top + frameHeight; ++row) {
        const std::uint32_t* p = surface.row(row) + left;
        // Alpha is the top byte, so a pixel is opaque exactly when its value is at least
        // 0xFF000000.
        opaque_ = std::all_of(p, p + frameWidth, [](std::uint32_t v) { return v >= 0xFF000000u; });
    }
    return opaque_;
}

void PictureCache::composite(cairo_t* cr, const Picture& picture, const Matrix& device,
                             double alpha, FrameBlit* fast) {
    if (picture.filled.empty() || alpha <= 0) return;
    const double x = std::floor(device.tx) + picture.x, y = std::floor(device.ty) + picture.y;
    const bool replace = cairo_get_operator(cr) == CAIRO_OPERATOR_SOURCE;
    // When replacing, the whole picture is sent, as its transparent pixels must overwrite the
    // frame too.
    if (fast)
        return fast->blit(picture.surface, static_cast<int>(x), static_cast<int>(y),
                          std::min(alpha, 1.0), replace,
                          picture.solid || replace ? nullptr : &picture.filled);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, picture.surface.cairo(), x, y);
    // Copied whole, the transparent parts too, or only where it has pixels.
    if (!picture.solid && !replace) {
        for (const PixelRect& r : picture.filled)
            cairo_rectangle(cr, x + r.x, y + r.y, r.width, r.height);
        cairo_clip(cr);
    }
    if (alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void PictureCache::endFrame() {
    // A picture drawn in the frame now ending has age 1, so it goes after 600 further frames
    // without use, at age 601.
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();)
        it = frame_ - it->second.usedAt > kKeptFrames ? entries_.erase(it) : std::next(it);
}

}  // namespace runtime
