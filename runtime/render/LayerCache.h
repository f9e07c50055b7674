#pragma once
// Filtered layers kept from frame to frame: the filtered pixels of one object, reused while
// what is drawn in it, its filters, its colours and its device transform stay the same, the
// place aside, which may move by whole pixels. A blurred or glowing object that only moves,
// or that something else redraws over, is then composited instead of filtered again.
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/Filters.h"
#include "runtime/display/Geometry.h"
#include "runtime/render/Surface.h"

namespace runtime {

class DisplayObject;

class LayerCache {
  public:
    // What a layer's pixels depend on.
    struct Key {
        std::uint64_t serial = 0;   // the object's
        std::uint64_t content = 0;  // the last change of what is drawn in it
        FilterList filters;
        ColorTransform ct;  // applied to the filtered pixels
        Matrix phase;       // the device transform with its translation's fractions only
    };
    struct Layer {
        Surface surface;
        Rectangle rect;  // device pixels, from the whole pixel of the object's place
    };

    // The key of the object's layer under device with colours ct; none when something drawn in
    // it may change unseen (a mask, placed from elsewhere).
    static std::optional<Key> keyFor(const DisplayObject& o, const ColorTransform& ct,
                                     const Matrix& device);
    // The kept layer with that key covering `needed` (device pixels, from the whole pixel of the
    // place), or null.
    const Layer* find(const DisplayObject& owner, const Key& key, const Rectangle& needed);
    void keep(const DisplayObject& owner, Key key, Layer layer);
    // Ends a frame: drops layers not used for a while (their objects may be gone).
    void endFrame();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        Key key;
        Layer layer;
        std::uint64_t usedAt = 0;
    };
    std::unordered_map<const DisplayObject*, Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace runtime
