#pragma once
// Drawings kept as pictures at screen resolution: the vector drawing, or the turned picture, of
// one object under its device transform (the fraction of a pixel of its place included) and
// colours, rebuilt when the drawing, the transform or the colours change. Drawn at a whole
// pixel, a picture gives the pixels of the drawing made there; and, unlike a path filled or a
// picture turned straight into the frame, the same pixels whatever the frame's clip. Only the
// parts of a picture that hold pixels are composited: a foreground of pieces spread over the
// frame, or an invisible hit area, costs little more than what it shows.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/Geometry.h"
#include "runtime/render/DamageRegion.h"
#include "runtime/render/Surface.h"

namespace runtime {

class DisplayObject;
class FrameBlit;

class PictureCache {
  public:
    struct Picture {
        Surface surface;
        int x = 0, y = 0;  // its top left, from the whole pixel of the place
        // The rectangles of its pixels (in its own pixels) that hold anything: whole tiles,
        // merged along rows and down columns. Empty when it is all transparent.
        std::vector<PixelRect> filled;
        // Whether filled covers it whole.
        bool solid = false;
        // Whether it covers a frame with opaque pixels where device places it, kept for the
        // last frame size and place asked.
        bool opaqueOver(int frameWidth, int frameHeight, const Matrix& device) const;

      private:
        mutable int checked_[4] = {-1, -1, 0, 0};
        mutable bool opaque_ = false;
    };
    // What is drawn: `drawing` is the display revision of the content's last change, `bounds`
    // its local bounds, `kind` tells apart ways of drawing one object (a mask's, a colour's).
    struct Content {
        std::uint64_t drawing = 0;
        Rectangle bounds;
        ColorTransform ct;
        int kind = 0;
    };
    // The picture of the object's content under device, drawn by paint (into a context whose
    // matrix is set); null when it would be too large.
    const Picture* pictureFor(const DisplayObject& owner, const Content& content,
                              const Matrix& device, const std::function<void(cairo_t*)>& paint);
    // Draws a picture at the whole pixel of device's place, with a paint alpha (through fast
    // when cr draws the frame it blits into).
    static void composite(cairo_t* cr, const Picture& picture, const Matrix& device,
                          double alpha = 1, FrameBlit* fast = nullptr);
    // Ends a frame: drops pictures not drawn for a while (their objects may be gone).
    void endFrame();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::uint64_t serial = 0;
        Content content;
        Matrix phase;  // the device transform with its translation's fractions only
        Picture picture;
        std::uint64_t usedAt = 0;
    };
    std::unordered_map<const DisplayObject*, Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace runtime
