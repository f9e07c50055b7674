#pragma once
// Premultiplied Cairo surfaces of bitmap data, kept while the data lives and is unchanged,
// with a few colour-transformed copies each (an item and its silhouette share one picture).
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
    // Drops entries whose data is gone.
    void prune();
    std::size_t size() const { return entries_.size(); }

    // Straight ARGB pixels to a premultiplied surface, and back.
    static Surface toSurface(const BitmapData& data);
    static void copyToBitmapData(const Surface& surface, BitmapData& data);

  private:
    struct Variant {
        ColorTransform ct;
        Surface surface;
    };
    struct Entry {
        std::weak_ptr<BitmapData> data;
        std::uint64_t revision = 0;
        Surface plain;
        std::vector<Variant> variants;
    };
    std::unordered_map<const BitmapData*, Entry> entries_;
};

}  // namespace runtime
