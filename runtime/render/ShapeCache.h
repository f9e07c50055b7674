#pragma once
// Vector drawings kept as pictures at screen resolution: the drawing of one object under its
// device transform (the fraction of a pixel of its place included) and colours, rebuilt when
// the drawing, the scale or the colours change. Drawn at a whole pixel, a picture gives the
// pixels of the drawing made there.
#include <cstdint>
#include <unordered_map>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/Geometry.h"
#include "runtime/render/Surface.h"

namespace runtime {

class DisplayObject;
class Graphics;

class ShapeCache {
  public:
    struct Picture {
        Surface surface;
        int x = 0, y = 0;  // its top left, from the whole pixel of the place
    };
    // The picture of the object's drawing under device and ct; null when it is too large.
    const Picture* pictureFor(const DisplayObject& owner, const Graphics& graphics,
                              const Matrix& device, const ColorTransform& ct);
    // Ends a frame: drops pictures not drawn for a while (their objects may be gone).
    void endFrame();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::uint64_t serial = 0;
        std::uint64_t drawing = 0;
        Matrix phase;  // the device transform with its translation's fractions only
        ColorTransform ct;
        Picture picture;
        std::uint64_t usedAt = 0;
    };
    std::unordered_map<const DisplayObject*, Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace runtime
