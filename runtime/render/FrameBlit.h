#pragma once
// Copies pictures into a stage frame at whole pixels with pixman, straight into its pixels:
// the same compositing Cairo does for a surface painted at a whole pixel under the frame's
// clip, without setting up a pattern, a clip and a compositor for each picture.
#include <pixman.h>

#include <vector>

#include "runtime/render/DamageRegion.h"
#include "runtime/render/Surface.h"
#include "runtime/render/TurnedPicture.h"

namespace runtime {

class FrameBlit {
  public:
    FrameBlit() = default;
    ~FrameBlit();
    FrameBlit(const FrameBlit&) = delete;
    FrameBlit& operator=(const FrameBlit&) = delete;

    // Blits into the frame's pixels, clipped to the region's rectangles, until end().
    void begin(Surface& frame, const DamageRegion& clip);
    void end();
    bool active() const { return frame_ != nullptr; }

    // Draws src with its top left at (x, y) of the frame over what is there (or in its place,
    // with `replace`), with a paint alpha; with `only`, just those rectangles of src's pixels.
    void blit(const Surface& src, int x, int y, double alpha, bool replace,
              const std::vector<PixelRect>* only = nullptr);

    // Draws a turned picture (see TurnedPicture.h) under m into the frame, clipped, where the
    // rectangle `inked` of its pixels reaches.
    void turned(const Surface& src, const Rectangle& inked, const Matrix& m, double alpha,
                bool smooth);

  private:
    pixman_image_t* frame_ = nullptr;
    Surface* surface_ = nullptr;
    const DamageRegion* clip_ = nullptr;
};

}  // namespace runtime
