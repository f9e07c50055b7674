#include "runtime/render/Renderer.h"

#include <cmath>

#include "runtime/display/Bitmap.h"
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

// The object's own colour transform with its alpha, then the inherited one.
ColorTransform combined(const DisplayObject& o, const ColorTransform& inherited) {
    ColorTransform own = o.colorTransform();
    own.alphaMultiplier *= o.alpha();
    return own.concat(inherited);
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
        cairo_surface_flush(surface.cairo());
        cairo_save(target);
        cairo_identity_matrix(target);
        cairo_set_source_surface(target, surface.cairo(), rect.x, rect.y);
        if (alpha >= 1)
            cairo_paint(target);
        else
            cairo_paint_with_alpha(target, alpha);
        cairo_restore(target);
    }
};

}  // namespace

bool Renderer::renderStage(const Stage& stage, Surface& target, bool force) {
    const int w = std::max(1, static_cast<int>(std::lround(stage.stageWidth())));
    const int h = std::max(1, static_cast<int>(std::lround(stage.stageHeight())));
    const std::uint64_t revision = displayRevision();
    const bool resized = !target || target.width() != w || target.height() != h;
    if (!force && !resized && drewOnce_ && revision == lastRevision_) {
        ++skipped_;
        return false;
    }
    if (resized) target = Surface(w, h);
    cairo_t* cr = cairo_create(target.cairo());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, ((background_ >> 16) & 0xff) / 255.0,
                         ((background_ >> 8) & 0xff) / 255.0, (background_ & 0xff) / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    draw(cr, stage);
    cairo_destroy(cr);
    target.flush();
    bitmaps_.prune();
    lastRevision_ = revision;
    drewOnce_ = true;
    ++drawn_;
    return true;
}

void Renderer::draw(cairo_t* cr, const DisplayObject& object, const ColorTransform& ct) {
    // Masks on the display list are placed by their own ancestors: map the root's topmost
    // space to the device through the root's parent.
    const Matrix parentConcat = object.parent() ? object.parent()->concatenatedMatrix() : Matrix{};
    rootToDevice_ = parentConcat.inverted().concat(currentMatrix(cr));
    drawNode(cr, object, ct, false);
}

void Renderer::drawNode(cairo_t* cr, const DisplayObject& o, const ColorTransform& inherited,
                        bool maskMode) {
    if (!maskMode && (!o.visible() || o.isMask() || o.alpha() <= 0)) return;
    const ColorTransform ct = maskMode ? ColorTransform{} : combined(o, inherited);
    if (!maskMode && ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;

    const Matrix parentDevice = currentMatrix(cr);
    const Matrix m = o.matrix();
    const Matrix device = m.concat(parentDevice);
    if (device.a * device.d - device.b * device.c == 0) return;  // scaled to nothing
    setMatrix(cr, device);
    if (!maskMode && (!o.filters().empty() || o.mask()))
        drawLayered(cr, o, ct, parentDevice);
    else
        drawContent(cr, o, ct, maskMode);
    setMatrix(cr, parentDevice);
}

void Renderer::drawContent(cairo_t* cr, const DisplayObject& o, const ColorTransform& ct,
                           bool maskMode) {
    if (const Graphics* g = o.drawnGraphics()) paintGraphics(cr, *g, ct, maskMode);
    if (const auto* b = dynamic_cast<const Bitmap*>(&o)) return drawBitmap(cr, *b, ct, maskMode);
    if (const auto* t = dynamic_cast<const TextField*>(&o)) return drawText(cr, *t, ct, maskMode);
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        for (const auto& child : c->children())
            if (child) drawNode(cr, *child, ct, maskMode);
    }
}

void Renderer::drawLayered(cairo_t* cr, const DisplayObject& o, const ColorTransform& ct,
                           const Matrix& parentDevice) {
    const Matrix device = currentMatrix(cr);
    const int margin = filterMargin(o.filters());
    Rectangle area = inflated(device.transformRect(o.localBounds()), margin);
    // Content just outside the visible part can still blur into it.
    area = area.intersection(inflated(deviceClip(cr), margin));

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
    Layer layer(area, device);
    // Filters see the object's own colours; its colour transform applies to the result.
    const ColorTransform contentCt = filtered ? ColorTransform{} : ct;
    // Masks placed from the root land in the layer's pixels while it is drawn.
    const Matrix outerRoot = rootToDevice_;
    rootToDevice_ = outerRoot.concat(Matrix{1, 0, 0, 1, -area.x, -area.y});
    drawContent(layer.cr, o, contentCt, false);
    rootToDevice_ = outerRoot;
    double alpha = 1;
    if (filtered) {
        applyFilters(layer.surface, o.filters());
        if (isAlphaOnly(ct)) {
            alpha = ct.alphaMultiplier;
        } else {
            applyColorTransform(layer.surface.cairo(), ct);
        }
    }
    if (mask) {
        Layer maskLayer(area, maskParent);
        drawNode(maskLayer.cr, *mask, {}, true);
        cairo_surface_flush(maskLayer.surface.cairo());
        cairo_identity_matrix(layer.cr);
        cairo_set_operator(layer.cr, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_surface(layer.cr, maskLayer.surface.cairo(), 0, 0);
        cairo_paint(layer.cr);
    }
    layer.compositeOnto(cr, std::clamp(alpha, 0.0, 1.0));
}

void Renderer::drawBitmap(cairo_t* cr, const Bitmap& b, const ColorTransform& ct, bool maskMode) {
    const auto& data = b.bitmapData();
    if (!data || data->width() <= 0 || data->height() <= 0) return;
    const Surface& s = bitmaps_.surfaceFor(data, ct);
    cairo_set_source_surface(cr, s.cairo(), 0, 0);
    // Cairo's good filter resamples a large picture slowly at scales between a half and one
    // (a zoomed scene at 1.5 shows its double-size pictures at 0.75); bilinear sampling looks
    // the same there. Below a half it averages, which bilinear would not.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double scale = std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
    const cairo_filter_t filter = !b.smoothing() ? CAIRO_FILTER_NEAREST
                                  : scale > 0.5  ? CAIRO_FILTER_BILINEAR
                                                 : CAIRO_FILTER_GOOD;
    cairo_pattern_set_filter(cairo_get_source(cr), filter);
    const double alpha = maskMode ? 1.0 : ct.alphaMultiplier;
    if (alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, std::max(0.0, alpha));
}

void Renderer::drawText(cairo_t* cr, const TextField& t, const ColorTransform& ct, bool maskMode) {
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
