#pragma once
// Draws the display list with Cairo.
//
// Alpha and colour transforms fold into the colours of vector fills, into cached copies of
// bitmaps, and into plain paint alpha, so most objects draw straight into the target. An
// object with filters or a mask is drawn into a layer of its own device bounds first.
#include <cstdint>

#include "runtime/display/Geometry.h"
#include "runtime/render/BitmapCache.h"
#include "runtime/render/Surface.h"

namespace runtime {

class DisplayObject;
class Stage;
class TextField;
class Bitmap;

class Renderer {
  public:
    Renderer() = default;

    // Background under the stage, 0xRRGGBB (white by default).
    void setBackground(std::uint32_t rgb) { background_ = rgb; }
    std::uint32_t background() const { return background_; }

    // Draws the stage at its size into target (reallocated on a size change). Returns
    // false, drawing nothing, when no display object changed since the last drawn frame.
    bool renderStage(const Stage& stage, Surface& target, bool force = false);

    // Draws an object with its own transform into the user space of cr (its parent's space).
    void draw(cairo_t* cr, const DisplayObject& object, const ColorTransform& ct = {});

    // Frames drawn and frames skipped by renderStage.
    std::uint64_t framesDrawn() const { return drawn_; }
    std::uint64_t framesSkipped() const { return skipped_; }

  private:
    void drawNode(cairo_t* cr, const DisplayObject& o, const ColorTransform& inherited,
                  bool maskMode);
    void drawContent(cairo_t* cr, const DisplayObject& o, const ColorTransform& ct, bool maskMode);
    void drawLayered(cairo_t* cr, const DisplayObject& o, const ColorTransform& ct,
                     const Matrix& parentDevice);
    void drawBitmap(cairo_t* cr, const Bitmap& b, const ColorTransform& ct, bool maskMode);
    void drawText(cairo_t* cr, const TextField& t, const ColorTransform& ct, bool maskMode);

    std::uint32_t background_ = 0xFFFFFF;
    BitmapCache bitmaps_;
    Matrix rootToDevice_;  // from the drawn root's topmost space to device pixels
    std::uint64_t lastRevision_ = 0;
    bool drewOnce_ = false;
    std::uint64_t drawn_ = 0;
    std::uint64_t skipped_ = 0;
};

}  // namespace runtime
