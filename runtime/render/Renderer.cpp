#include "runtime/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/DisplayRevision.h"
#include "runtime/display/Stage.h"
#include "runtime/render/CairoUtil.h"
#include "runtime/render/ColorMath.h"
#include "runtime/render/FilterPainter.h"
#include "runtime/render/GraphicsPainter.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextFieldDrawing.h"

namespace runtime {
namespace {

// Kept filtered layers are no larger than this.
constexpr double kMaxKeptLayerPixels = 2048.0 * 2048.0;

// Paints a premultiplied layer with its top left at a device pixel, with a paint alpha.
void compositeLayer(cairo_t* target, const Surface& surface, const Rectangle& at, double alpha) {
    cairo_surface_flush(surface.cairo());
    cairo_save(target);
    cairo_identity_matrix(target);
    cairo_set_source_surface(target, surface.cairo(), at.x, at.y);
    if (alpha >= 1)
        cairo_paint(target);
    else
        cairo_paint_with_alpha(target, alpha);
    cairo_restore(target);
}

// A premultiplied layer covering a rectangle of device pixels.
struct Layer {
    Surface surface;
    Rectangle rect;  // device pixels
    cairo_t* cr = nullptr;

    Layer(const Rectangle& r, const Matrix& userToDevice)
        : surface(static_cast<int>(r.width), static_cast<int>(r.height)), rect(r) {
        cr = cairo_create(surface.cairo());
        setMatrix(cr, userToDevice.concat(Matrix{1, 0, 0, 1, -r.x, -r.y}));
    }
    ~Layer() { cairo_destroy(cr); }
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    void compositeOnto(cairo_t* target, double alpha) {
        compositeLayer(target, surface, rect, alpha);
    }
};

// Samples a turned picture under device into a picture being drawn, whose context maps the
// picture's own pixels to its surface: the pixels sampling gives in the frame.
void samplePicture(cairo_t* to, const Surface& source, const Matrix& device, bool smooth) {
    cairo_surface_t* s = cairo_get_target(to);
    cairo_surface_flush(s);
    const Matrix here = currentMatrix(to);
    const PixelTarget target{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s)),
                             cairo_image_surface_get_stride(s) / 4,
                             static_cast<int>(std::lround(device.tx - here.tx)),
                             static_cast<int>(std::lround(device.ty - here.ty))};
    drawTurned(target,
               {target.left, target.top, cairo_image_surface_get_width(s),
                cairo_image_surface_get_height(s)},
               source, device, 1, smooth);
    cairo_surface_mark_dirty(s);
}

}  // namespace

void Renderer::setBackground(std::uint32_t rgb) {
    if (rgb != background_) backgroundChanged_ = true;
    background_ = rgb;
}

bool Renderer::renderStage(const Stage& stage, Surface& target, bool force) {
    const int w = std::max(1, static_cast<int>(std::lround(stage.stageWidth())));
    const int h = std::max(1, static_cast<int>(std::lround(stage.stageHeight())));
    const std::uint64_t revision = displayRevision();
    const bool resized = !target || target.width() != w || target.height() != h;
    if (!force && !resized && drewOnce_ && revision == lastRevision_ && !backgroundChanged_) {
        ++skipped_;
        return false;
    }
    if (resized) target = Surface(w, h);
    // A frame redraws all of itself unless it follows one drawn into the same pixels. The
    // first frame draws straight into the target, as a one-off picture does; the second, the
    // first from pictures, redraws all of itself too.
    const bool whole = force || resized || drawn_ < 2 || !tracking_ || backgroundChanged_ ||
                       lastTarget_ != target.cairo();
    damage_.reset(w, h);
    // What changed before the last frame too: it was drawn there as it is, but not yet from
    // its copy at screen scale, whose pixels may differ by a level.
    tracker_.collect(stage, whole ? 0 : previousRevision_, damage_);
    if (whole) damage_.addAll();
    steadyBefore_ = drewOnce_ ? lastRevision_ : 0;
    usePictures_ = drewOnce_;
    backdrop_ = tracker_.backdrop();
    previousRevision_ = lastRevision_;
    lastRevision_ = revision;
    drewOnce_ = true;
    backgroundChanged_ = false;
    lastTarget_ = target.cairo();
    if (damage_.isEmpty()) {
        ++skipped_;
        return false;
    }

    cairo_t* cr = cairo_create(target.cairo());
    if (!damage_.isFull()) {
        for (const PixelRect& r : damage_.rects()) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_clip(cr);
        cull_ = &damage_;
    }
    frameCr_ = cr;
    blit_.begin(target, damage_);
    paintedBackground_ = false;
    backgroundPending_ = !tracker_.opaqueBackdrop();
    const DisplayObject* first = tracker_.firstPiece();
    if (!usePictures_ || !first || !first->drawnGraphics()) settleBackground();
    draw(cr, stage);
    settleBackground();  // nothing was drawn
    blit_.end();
    firstCovers_ = paintedBackground_ ? nullptr : first;
    frameCr_ = nullptr;
    cull_ = nullptr;
    steadyBefore_ = 0;
    usePictures_ = false;
    backdrop_ = nullptr;
    cairo_destroy(cr);
    target.markDirty();  // blitted into behind Cairo's back
    bitmaps_.prune();
    pictures_.endFrame();
    layers_.endFrame();
    ++drawn_;
    return true;
}

void Renderer::draw(cairo_t* cr, const DisplayObject& object, const ColorTransform& ct,
                    std::optional<PixelRect> within) {
    DamageRegion area;
    if (within) {
        area.reset(within->right(), within->bottom());
        area.add(*within);
        within_ = &area;
    }
    // Masks on the display list are placed by their own ancestors: map the root's topmost
    // space to the device through the root's parent.
    const Matrix parentConcat = object.parent() ? object.parent()->concatenatedMatrix() : Matrix{};
    rootToDevice_ = parentConcat.inverted().concat(currentMatrix(cr));
    drawNode(cr, object, ct, false, 0);
    within_ = nullptr;
}

void Renderer::settleBackground() {
    if (!backgroundPending_) return;
    backgroundPending_ = false;
    paintedBackground_ = true;
    cairo_t* cr = frameCr_;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, ((background_ >> 16) & 0xff) / 255.0,
                         ((background_ >> 8) & 0xff) / 255.0, (background_ & 0xff) / 255.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Renderer::drawNode(cairo_t* cr, const DisplayObject& o, const ColorTransform& inherited,
                        bool maskMode, std::uint64_t inheritedStamp) {
    // Nothing of it where the frame redraws: skipped before any work.
    if (cull_) {
        const PixelRect* drawn = tracker_.drawnBounds(o);
        if (!drawn || !cull_->intersects(*drawn)) return;
    }
    const ColorTransform ct = maskMode ? ColorTransform{} : drawnColor(o, inherited);
    if (!maskMode && drawsNothing(o, ct)) return;

    const Matrix parentDevice = currentMatrix(cr);
    const Matrix m = o.matrix();
    const Matrix device = m.concat(parentDevice);
    if (device.a * device.d - device.b * device.c == 0) return;  // scaled to nothing
    setMatrix(cr, device);
    const std::uint64_t stamp = std::max(inheritedStamp, o.changedAt());
    if (!maskMode && (!o.filters().empty() || o.mask()))
        drawLayered(cr, o, ct, parentDevice, stamp);
    else if (maskMode || !drawBase(cr, o, ct, stamp))
        drawContent(cr, o, ct, maskMode, stamp);
    setMatrix(cr, parentDevice);
}

bool Renderer::drawBase(cairo_t* cr, const DisplayObject& o, const ColorTransform& ct,
                        std::uint64_t stamp) {
    FrameBlit* fast = fastInto(cr);
    if (!fast || !usePictures_ || !firstCovers_ || firstCovers_ != tracker_.firstPiece() ||
        !o.drawnContainer() || !ct.isIdentity())
        return false;
    const std::uint64_t at = std::max(stamp, o.subtreeChangedAt());
    // Bitmap pixels are shared: any change anywhere counts.
    if (!steady(at) || BitmapData::lastChangeOfAny() > steadyBefore_) return false;
    const DisplayObject* p = firstCovers_;
    while (p && p != &o) p = p->parent();
    if (!p) return false;
    const Matrix device = currentMatrix(cr);
    const int w = damage_.width(), h = damage_.height();
    backgroundPending_ = false;  // its pixels cover the frame
    if (base_.owner != &o || base_.serial != o.serial() || base_.stamp != at ||
        !(base_.device == device) || base_.pixelsAt != BitmapData::lastChangeOfAny() ||
        base_.surface.width() != w || base_.surface.height() != h) {
        // Drawn whole into pixels of its own: the first piece covers all that lies below.
        if (base_.surface.width() != w || base_.surface.height() != h)
            base_.surface = Surface(w, h);
        cairo_t* into = cairo_create(base_.surface.cairo());
        setMatrix(into, device);
        const DamageRegion* cull = std::exchange(cull_, nullptr);
        drawContent(into, o, ct, false, stamp);
        cull_ = cull;
        cairo_destroy(into);
        base_.surface.flush();
        base_.owner = &o;
        base_.serial = o.serial();
        base_.stamp = at;
        base_.device = device;
        base_.pixelsAt = BitmapData::lastChangeOfAny();
    }
    fast->blit(base_.surface, 0, 0, 1, true);
    return true;
}

bool Renderer::culled(cairo_t* cr, const DisplayObject& o) const {
    const DamageRegion* area = cull_ ? cull_ : within_;
    return area && !area->intersects(contentArea(o, currentMatrix(cr)));
}

void Renderer::drawContent(cairo_t* cr, const DisplayObject& o, const ColorTransform& ct,
                           bool maskMode, std::uint64_t stamp) {
    if (const Graphics* g = o.drawnGraphics(); g && !g->empty() && !culled(cr, o))
        drawGraphics(cr, o, *g, ct, maskMode);
    if (const auto* b = o.drawnBitmap()) {
        if (!culled(cr, o)) drawBitmap(cr, *b, ct, maskMode, stamp);
        return;
    }
    if (const auto* t = o.drawnText()) {
        if (!culled(cr, o)) drawText(cr, *t, ct, maskMode);
        return;
    }
    if (const auto* c = o.drawnContainer()) {
        for (const auto& child : c->children())
            if (child) drawNode(cr, *child, ct, maskMode, stamp);
    }
}

void Renderer::drawGraphics(cairo_t* cr, const DisplayObject& o, const Graphics& g,
                            const ColorTransform& ct, bool maskMode) {
    const Matrix device = currentMatrix(cr);
    const PictureCache::Content content{g.changedAt(), g.bounds(), maskMode ? ColorTransform{} : ct,
                                        maskMode ? 1 : 0};
    const auto paint = [&](cairo_t* to) { paintGraphics(to, g, content.ct, maskMode); };
    const PictureCache::Picture* p =
        usePictures_ ? pictures_.pictureFor(o, content, device, paint) : nullptr;
    // The first piece covering the frame with opaque pixels takes the background's place.
    if (p && backgroundPending_ && &o == tracker_.firstPiece() && cr == frameCr_ &&
        p->opaqueOver(damage_.width(), damage_.height(), device)) {
        backgroundPending_ = false;
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        PictureCache::composite(cr, *p, device, 1, fastInto(cr));
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        return;
    }
    settleBackground();
    if (p) return PictureCache::composite(cr, *p, device, 1, fastInto(cr));
    paintGraphics(cr, g, ct, maskMode);
}

void Renderer::drawLayered(cairo_t* cr, const DisplayObject& o, const ColorTransform& ct,
                           const Matrix& parentDevice, std::uint64_t stamp) {
    settleBackground();
    const Matrix device = currentMatrix(cr);
    const int margin = filterMargin(o.filters());
    const Rectangle whole = inflated(device.transformRect(o.localBounds()), margin);
    // Content just outside the visible part can still blur into it.
    Rectangle area = whole.intersection(inflated(deviceClip(cr), margin));

    const auto& mask = o.mask();
    Matrix maskParent;
    if (mask) {
        maskParent = mask->parent()
                         ? mask->parent()->concatenatedMatrix().concat(rootToDevice_)
                         : parentDevice;  // off the list: in the masked object's parent space
        area =
            area.intersection(mask->matrix().concat(maskParent).transformRect(mask->localBounds()));
    }
    area = pixelAligned(area);
    if (area.isEmpty()) return;

    const bool filtered = !o.filters().empty();
    // Its colour transform's alpha is a paint alpha; other colours change the layer's pixels.
    const bool alphaOnly = isAlphaOnly(ct);
    const double alpha = filtered && alphaOnly ? std::clamp(ct.alphaMultiplier, 0.0, 1.0) : 1;
    // A filtered layer drawn into the frame is kept; drawn again only when what it shows changes.
    std::optional<LayerCache::Key> key;
    const Point place{std::floor(device.tx), std::floor(device.ty)};
    if (filtered && !mask && usePictures_ && cr == frameCr_) {
        ColorTransform colours = ct;
        if (alphaOnly) colours = ColorTransform{};
        key = LayerCache::keyFor(o, colours, device);
    }
    if (key) {
        const Rectangle needed{area.x - place.x, area.y - place.y, area.width, area.height};
        if (const LayerCache::Layer* kept = layers_.find(o, *key, needed)) {
            ++layersReused_;
            compositeLayer(cr, kept->surface,
                           {kept->rect.x + place.x, kept->rect.y + place.y, 0, 0}, alpha);
            return;
        }
        // Drawn from what stayed, it is kept whole, as far as it reaches into the frame.
        if (steady(std::max(stamp, key->content))) {
            const Rectangle frame{0, 0, double(damage_.width()), double(damage_.height())};
            const Rectangle kept = pixelAligned(whole.intersection(inflated(frame, margin)));
            if (kept.isEmpty() || kept.width * kept.height > kMaxKeptLayerPixels)
                key.reset();
            else
                area = kept;
        } else {
            key.reset();
        }
    }

    Layer layer(area, device);
    // Filters see the object's own colours; its colour transform applies to the result.
    const ColorTransform contentCt = filtered ? ColorTransform{} : ct;
    // Masks placed from the root land in the layer's pixels while it is drawn.
    const Matrix outerRoot = rootToDevice_;
    rootToDevice_ = outerRoot.concat(Matrix{1, 0, 0, 1, -area.x, -area.y});
    // The layer's pixels are not the frame's: nothing in it is culled.
    const DamageRegion* cull = std::exchange(cull_, nullptr);
    drawContent(layer.cr, o, contentCt, false, stamp);
    cull_ = cull;
    rootToDevice_ = outerRoot;
    if (filtered) {
        applyFilters(layer.surface, o.filters());
        if (!alphaOnly) applyColorTransform(layer.surface.cairo(), ct);
    }
    if (mask) {
        Layer maskLayer(area, maskParent);
        drawNode(maskLayer.cr, *mask, {}, true, 0);
        cairo_surface_flush(maskLayer.surface.cairo());
        cairo_identity_matrix(layer.cr);
        cairo_set_operator(layer.cr, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_surface(layer.cr, maskLayer.surface.cairo(), 0, 0);
        cairo_paint(layer.cr);
    }
    layer.compositeOnto(cr, alpha);
    if (key)
        layers_.keep(o, std::move(*key),
                     {std::move(layer.surface),
                      {area.x - place.x, area.y - place.y, area.width, area.height}});
}

void Renderer::drawBitmap(cairo_t* cr, const Bitmap& b, const ColorTransform& ct, bool maskMode,
                          std::uint64_t stamp) {
    if (&b != backdrop_) settleBackground();
    const auto& data = b.bitmapData();
    if (!data || data->width() <= 0 || data->height() <= 0) return;
    // Cairo's good filter resamples a large picture slowly at scales between a half and one
    // (a zoomed scene at 1.5 shows its double-size pictures at 0.75); bilinear sampling looks
    // the same there. Below a half it averages, which bilinear would not.
    const Matrix m = currentMatrix(cr);
    const double scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    const cairo_filter_t filter = !b.smoothing() ? CAIRO_FILTER_NEAREST
                                  : scale > 0.5  ? CAIRO_FILTER_BILINEAR
                                                 : CAIRO_FILTER_GOOD;
    const double alpha = maskMode ? 1.0 : ct.alphaMultiplier;
    const bool turned = m.b != 0 || m.c != 0 || m.a < 0 || m.d < 0;
    const bool scaled = !turned && (m.a != 1 || m.d != 1);
    const bool changed = !steady(std::max(stamp, data->changedAt()));
    // A turned or mirrored picture, or a scaled one that changed since the last frame: drawn
    // alone at screen resolution, then composited. Resampled straight into the frame under its
    // clip, it could come out a level apart from the same picture drawn whole.
    if (usePictures_ && (turned || (scaled && changed && !maskMode && &b != backdrop_))) {
        ColorTransform colours = maskMode ? ColorTransform{} : ct;
        colours.alphaMultiplier = 1;
        const PictureCache::Content content{std::max(data->changedAt(), b.changedAt()),
                                            data->rect(), colours, maskMode ? 3 : 2};
        const Surface& source = bitmaps_.surfaceFor(data, colours);
        const bool sampled = turned && filter != CAIRO_FILTER_GOOD && !maskMode;
        // Turned again since the last frame (a dial's hand): sampled straight into the frame.
        if (FrameBlit* fast = fastInto(cr); fast && sampled && changed)
            return fast->turned(source, inkedArea(*data), m, alpha,
                                filter == CAIRO_FILTER_BILINEAR);
        const auto paint = [&](cairo_t* to) {
            if (sampled) return samplePicture(to, source, m, filter == CAIRO_FILTER_BILINEAR);
            cairo_set_source_surface(to, source.cairo(), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(to), filter);
            cairo_paint(to);
        };
        if (const PictureCache::Picture* p = pictures_.pictureFor(b, content, m, paint))
            return PictureCache::composite(cr, *p, m, alpha, fastInto(cr));
    }
    // A picture scaled the same as last frame: its copy at that scale, composited 1:1.
    if (!maskMode && scaled && !changed) {
        const double x = std::floor(m.tx), y = std::floor(m.ty);
        if (const Surface* copy =
                bitmaps_.screenCopy(data, ct, m.a, m.d, m.tx - x, m.ty - y, filter)) {
            if (FrameBlit* fast = fastInto(cr))
                return fast->blit(*copy, static_cast<int>(x), static_cast<int>(y),
                                  std::min(alpha, 1.0), &b == backdrop_);
            cairo_save(cr);
            cairo_identity_matrix(cr);
            cairo_set_source_surface(cr, copy->cairo(), x, y);
            // Every pixel of the frame under an opaque backdrop is the backdrop's: copied.
            if (&b == backdrop_) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            if (alpha >= 1)
                cairo_paint(cr);
            else
                cairo_paint_with_alpha(cr, std::max(0.0, alpha));
            cairo_restore(cr);
            return;
        }
    }
    const Surface& s = bitmaps_.surfaceFor(data, ct);
    cairo_set_source_surface(cr, s.cairo(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), filter);
    if (&b == backdrop_) {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        return;
    }
    if (alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, std::max(0.0, alpha));
}

void Renderer::drawText(cairo_t* cr, const TextField& t, const ColorTransform& ct, bool maskMode) {
    settleBackground();
    if (usePictures_ && !maskMode) {
        // Laying out and drawing glyphs costs more than compositing them.
        const bool alphaOnly = isAlphaOnly(ct);
        ColorTransform colours = ct;
        if (alphaOnly) colours = ColorTransform{};
        const PictureCache::Content content{
            t.changedAt(), {0, 0, t.fieldWidth(), t.fieldHeight()}, colours, 4};
        const auto paint = [&](cairo_t* to) {
            drawTextField(to, t);
            if (!colours.isIdentity()) {
                cairo_surface_flush(cairo_get_target(to));
                applyColorTransform(cairo_get_target(to), colours);
            }
        };
        const Matrix device = currentMatrix(cr);
        if (const PictureCache::Picture* p = pictures_.pictureFor(t, content, device, paint))
            return PictureCache::composite(cr, *p, device,
                                           alphaOnly ? std::clamp(ct.alphaMultiplier, 0.0, 1.0) : 1,
                                           fastInto(cr));
    }
    if (maskMode || ct.isIdentity()) return drawTextField(cr, t);
    // Glyph colours come from the text's formats: colour them in a layer of their own.
    const Matrix device = currentMatrix(cr);
    const Rectangle area = pixelAligned(
        device.transformRect({0, 0, t.fieldWidth(), t.fieldHeight()}).intersection(deviceClip(cr)));
    if (area.isEmpty()) return;
    Layer layer(area, device);
    drawTextField(layer.cr, t);
    double alpha = 1;
    if (isAlphaOnly(ct))
        alpha = ct.alphaMultiplier;
    else
        applyColorTransform(layer.surface.cairo(), ct);
    layer.compositeOnto(cr, std::clamp(alpha, 0.0, 1.0));
}

}  // namespace runtime
