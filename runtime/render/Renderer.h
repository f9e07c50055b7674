#pragma once
// Draws the display list with Cairo.
//
// Alpha and colour transforms fold into the colours of vector fills, into cached copies of
// bitmaps, and into plain paint alpha, so most objects draw straight into the target. An
// object with filters or a mask is drawn into a layer of its own device bounds first; a filtered
// layer is kept while what it shows stays the same (LayerCache).
//
// A stage frame redraws only what changed since the last one (its damage), clipped to it,
// skipping what lies outside. Vector drawings and turned pictures are drawn as pictures at
// screen resolution (kept while they stay the same), so a clip never changes their pixels;
// pictures shown at a steady scale are kept as copies at that scale; both composite 1:1. A
// bitmap that covers the whole frame with opaque pixels leaves the background unpainted. The
// container of that first piece, while nothing in it changes, is kept as the frame's pixels it
// gives (its top-most such container) and copied.
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/render/BitmapCache.h"
#include "runtime/render/DamageRegion.h"
#include "runtime/render/DamageTracker.h"
#include "runtime/render/FrameBlit.h"
#include "runtime/render/LayerCache.h"
#include "runtime/render/PictureCache.h"
#include "runtime/render/Surface.h"

namespace runtime {

class DisplayObject;
class Stage;
class TextField;
class Bitmap;
class Graphics;

class Renderer {
  public:
    Renderer() = default;

    // Background under the stage, 0xRRGGBB (white by default).
    void setBackground(std::uint32_t rgb);
    std::uint32_t background() const { return background_; }

    // Off, every frame redraws the whole stage (the reference for the partial frames).
    void setDamageTracking(bool on) { tracking_ = on; }
    bool damageTracking() const { return tracking_; }

    // Draws the stage at its size into target (reallocated on a size change): what changed
    // since the last frame drawn into it, or all of it when forced. Returns false, drawing
    // nothing, when nothing changed. Keep drawing the same stage into the same target.
    bool renderStage(const Stage& stage, Surface& target, bool force = false);
    // Whether the last drawn frame painted the background (no opaque backdrop covered it).
    bool paintedBackground() const { return paintedBackground_; }
    // The pixels the last drawn frame redrew.
    const std::vector<PixelRect>& redrawn() const { return damage_.rects(); }

    // Draws an object with its own transform into the user space of cr (its parent's space);
    // with `within`, only the pieces that reach those device pixels.
    void draw(cairo_t* cr, const DisplayObject& object, const ColorTransform& ct = {},
              std::optional<PixelRect> within = std::nullopt);

    // Filtered layers composited from the ones kept, not filtered again.
    std::uint64_t layersReused() const { return layersReused_; }

    // Frames drawn and frames skipped by renderStage.
    std::uint64_t framesDrawn() const { return drawn_; }
    std::uint64_t framesSkipped() const { return skipped_; }

  private:
    void drawNode(cairo_t* cr, const DisplayObject& o, const ColorTransform& inherited,
                  bool maskMode, std::uint64_t inheritedStamp);
    void drawContent(cairo_t* cr, const DisplayObject& o, const ColorTransform& ct, bool maskMode,
                     std::uint64_t stamp);
    void drawLayered(cairo_t* cr, const DisplayObject& o, const ColorTransform& ct,
                     const Matrix& parentDevice, std::uint64_t stamp);
    void drawGraphics(cairo_t* cr, const DisplayObject& o, const Graphics& g,
                      const ColorTransform& ct, bool maskMode);
    void drawBitmap(cairo_t* cr, const Bitmap& b, const ColorTransform& ct, bool maskMode,
                    std::uint64_t stamp);
    void drawText(cairo_t* cr, const TextField& t, const ColorTransform& ct, bool maskMode);
    // Paints the background under the frame, once, if it is still to be painted.
    void settleBackground();
    // Whether the object's own content lies outside the frame's damage.
    bool culled(cairo_t* cr, const DisplayObject& o) const;
    // The frame's blitter when cr draws straight into the frame, else null.
    FrameBlit* fastInto(cairo_t* cr) { return cr == frameCr_ && blit_.active() ? &blit_ : nullptr; }
    // Draws a container that holds the frame's opaque first piece from its kept pixels, when it
    // stayed the same; false when it is to be drawn as usual.
    bool drawBase(cairo_t* cr, const DisplayObject& o, const ColorTransform& ct,
                  std::uint64_t stamp);
    // Whether something last changed at `stamp` is the same as in the last frame drawn.
    bool steady(std::uint64_t stamp) const { return steadyBefore_ > 0 && stamp <= steadyBefore_; }

    std::uint32_t background_ = 0xFFFFFF;
    BitmapCache bitmaps_;
    PictureCache pictures_;
    LayerCache layers_;
    DamageTracker tracker_;
    DamageRegion damage_;
    Matrix rootToDevice_;                   // from the drawn root's topmost space to device pixels
    const DamageRegion* cull_ = nullptr;    // while drawing the stage's own pixels
    const DamageRegion* within_ = nullptr;  // while drawing part of an object
    std::uint64_t steadyBefore_ = 0;        // the revision of the last frame, while drawing one
    std::uint64_t lastRevision_ = 0;
    std::uint64_t previousRevision_ = 0;  // of the frame before the last
    const cairo_surface_t* lastTarget_ = nullptr;
    bool tracking_ = true;
    const DisplayObject* backdrop_ = nullptr;  // the frame's opaque backdrop, while drawing
    bool usePictures_ = false;
    bool paintedBackground_ = false;
    // The background waits for the first piece, which may cover it with opaque pixels.
    bool backgroundPending_ = false;
    cairo_t* frameCr_ = nullptr;  // while drawing a stage frame that follows another
    FrameBlit blit_;              // into its pixels
    // The first piece when it covered the last frame with opaque pixels.
    const DisplayObject* firstCovers_ = nullptr;
    struct Base {
        const DisplayObject* owner = nullptr;
        std::uint64_t serial = 0, stamp = 0, pixelsAt = 0;
        Matrix device;
        Surface surface;  // the frame's pixels the container gives
    };
    Base base_;
    bool backgroundChanged_ = false;
    bool drewOnce_ = false;
    std::uint64_t drawn_ = 0;
    std::uint64_t skipped_ = 0;
    std::uint64_t layersReused_ = 0;
};

}  // namespace runtime
