#pragma once
// Premultiplied Cairo surfaces of bitmap data, kept while the data lives and is unchanged,
// with a few colour-transformed copies each (an item and its silhouette share one picture),
// and of each a copy at the scale it is shown at, so a steady picture composites 1:1.
#include <cairo.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/render/Surface.h"

namespace runtime {

class BitmapCache {
  public:
    // The surface of the data under the colour transform (alpha multiplier ignored: it is
    // drawn as a plain alpha).
    const Surface& surfaceFor(const std::shared_ptr<BitmapData>& data, const ColorTransform& ct);
    // The surface of surfaceFor drawn with filter at scale (sx, sy), shifted right and down by
    // the fractions (fx, fy) of a pixel: drawn at a whole pixel, it gives the pixels of the
    // surface drawn at that scale and place. A few are kept for each picture (one shown in
    // the scene and in the panel), the one asked for least recently giving way. Null when the
    // copy would be too large.
    const Surface* screenCopy(const std::shared_ptr<BitmapData>& data, const ColorTransform& ct,
                              double sx, double sy, double fx, double fy, cairo_filter_t filter);
    // Drops entries whose data is gone.
    void prune();
    std::size_t size() const { return entries_.size(); }

    // Straight ARGB pixels to a premultiplied surface, and back.
    static Surface toSurface(const BitmapData& data);
    static void copyToBitmapData(const Surface& surface, BitmapData& data);
    // Rows [top, top + rows) only, without marking the data changed (for one thread's share).
    static void copyRowsToBitmapData(const Surface& surface, BitmapData& data, int top, int rows);

  private:
    struct ScreenCopy {
        double sx = 0, sy = 0, fx = 0, fy = 0;
        cairo_filter_t filter = CAIRO_FILTER_GOOD;
        Surface surface;
        std::uint64_t usedAt = 0;
    };
    struct Variant {
        ColorTransform ct;
        Surface surface;
        std::vector<ScreenCopy> screens;
    };
    struct Entry {
        std::weak_ptr<BitmapData> data;
        std::uint64_t revision = 0;
        Variant plain;
        std::vector<Variant> variants;
    };
    Variant& variantFor(const std::shared_ptr<BitmapData>& data, const ColorTransform& ct);
    std::unordered_map<const BitmapData*, Entry> entries_;
    std::uint64_t asked_ = 0;  // screen copies asked for
};

}  // namespace runtime
