#include "runtime/render/DamageTracker.h"

#include <algorithm>

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"
#include "runtime/render/CairoUtil.h"
#include "runtime/render/FilterPainter.h"
#include "runtime/text/TextField.h"

namespace runtime {
namespace {

// Antialiasing and hairlines reach a little past the exact bounds.
constexpr double kEdge = 2;

bool layered(const DisplayObject& o) {
    return !o.filters().empty() || o.mask();
}

std::uint64_t ownChangedAt(const DisplayObject& o) {
    std::uint64_t at = o.changedAt();
    if (const Graphics* g = o.drawnGraphics()) at = std::max(at, g->changedAt());
    if (const auto* b = o.drawnBitmap(); b && b->bitmapData())
        at = std::max(at, b->bitmapData()->changedAt());
    if (const auto* c = o.drawnContainer()) at = std::max(at, c->childrenChangedAt());
    return at;
}

// A mask's own changes and those of the ancestors that place it.
std::uint64_t maskChangedAt(const DisplayObject& mask) {
    std::uint64_t at = subtreeChangedAt(mask);
    for (const DisplayObject* p = mask.parent(); p; p = p->parent())
        at = std::max(at, p->changedAt());
    return at;
}

}  // namespace

ColorTransform drawnColor(const DisplayObject& o, const ColorTransform& inherited) {
    // Most objects add nothing: the same colours as concatenating them would give.
    if (o.alpha() == 1 && o.colorTransform().isIdentity()) return inherited;
    ColorTransform own = o.colorTransform();
    own.alphaMultiplier *= o.alpha();
    return own.concat(inherited);
}

bool drawsNothing(const DisplayObject& o, const ColorTransform& ct) {
    return !o.visible() || o.isMask() || o.alpha() <= 0 ||
           (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0);
}

Rectangle contentArea(const DisplayObject& o, const Matrix& device) {
    Rectangle local;
    if (const Graphics* g = o.drawnGraphics(); g && !g->empty()) local = g->bounds();
    if (const auto* b = o.drawnBitmap(); b && b->bitmapData()) local = b->bitmapData()->rect();
    if (const auto* t = o.drawnText()) local = t->contentBounds();
    if (local.isEmpty()) return {};
    return inflated(device.transformRect(local), kEdge);
}

Rectangle layerArea(const DisplayObject& o, const Matrix& device, const Matrix& parentDevice) {
    const Rectangle bounds = o.localBounds();
    if (bounds.isEmpty()) return {};
    Rectangle area = inflated(device.transformRect(bounds), filterMargin(o.filters()) + kEdge);
    if (const auto& mask = o.mask()) {
        const Matrix maskParent =
            mask->parent() ? mask->parent()->concatenatedMatrix() : parentDevice;
        area = area.intersection(
            inflated(mask->matrix().concat(maskParent).transformRect(mask->localBounds()), kEdge));
    }
    return area;
}

std::uint64_t subtreeChangedAt(const DisplayObject& o) {
    std::uint64_t at = ownChangedAt(o);
    if (const auto& mask = o.mask()) at = std::max(at, subtreeChangedAt(*mask));
    if (const auto* c = o.drawnContainer())
        for (const auto& child : c->children())
            if (child) at = std::max(at, subtreeChangedAt(*child));
    return at;
}

void DamageTracker::collect(const DisplayObject& stage, std::uint64_t since, DamageRegion& region) {
    ++walk_;
    since_ = since;
    region_ = &region;
    first_ = true;
    backdrop_ = nullptr;
    firstPiece_ = nullptr;
    width_ = region.width();
    height_ = region.height();
    visited_ = 0;
    visit(stage, Matrix{}, {}, 0);
    // Kept from walk to walk (no allocation per object and frame); stale ones go now and then.
    if (bounds_.size() > 2 * visited_ + 256)
        std::erase_if(bounds_, [this](const auto& e) { return e.second.walk != walk_; });
    // Pieces no longer drawn leave their old place to redraw.
    for (auto it = records_.begin(); it != records_.end();) {
        if (it->second.walk == walk_) {
            ++it;
            continue;
        }
        region.add(it->second.rect);
        it = records_.erase(it);
    }
    region_ = nullptr;
}

PixelRect DamageTracker::visit(const DisplayObject& o, const Matrix& parentDevice,
                               const ColorTransform& inherited, std::uint64_t inheritedStamp) {
    const ColorTransform ct = drawnColor(o, inherited);
    if (drawsNothing(o, ct)) return {};
    const Matrix device = o.matrix().concat(parentDevice);
    if (device.a * device.d - device.b * device.c == 0) return {};
    const std::uint64_t stamp = std::max(inheritedStamp, o.changedAt());
    PixelRect drawn;
    if (layered(o)) {
        std::uint64_t at = std::max(stamp, subtreeChangedAt(o));
        if (o.mask()) at = std::max(at, maskChangedAt(*o.mask()));
        drawn = note(o, layerArea(o, device, parentDevice), at);
        first_ = false;
    } else {
        const Rectangle area = contentArea(o, device);
        if (!area.isEmpty()) {
            if (first_) {
                firstPiece_ = &o;
                checkBackdrop(o, device, ct);
            }
            first_ = false;
            drawn = note(o, area, std::max(stamp, ownChangedAt(o)));
        }
        if (const auto* c = o.drawnContainer())
            for (const auto& child : c->children())
                if (child) drawn = united(drawn, visit(*child, device, ct, stamp));
    }
    bounds_[&o] = {drawn, walk_};
    ++visited_;
    return drawn;
}

PixelRect DamageTracker::note(const DisplayObject& o, const Rectangle& area, std::uint64_t stamp) {
    const PixelRect rect = pixelsAround(area);
    auto [it, added] = records_.try_emplace(&o);
    Record& r = it->second;
    if (added || r.serial != o.serial()) {
        if (!added) region_->add(r.rect);  // another object where a freed one was
        region_->add(rect);
    } else if (since_ == 0 || stamp > since_ || !(r.rect == rect)) {
        region_->add(r.rect);
        region_->add(rect);
    }
    r.serial = o.serial();
    r.rect = rect;
    r.walk = walk_;
    return rect;
}

void DamageTracker::checkBackdrop(const DisplayObject& o, const Matrix& device,
                                  const ColorTransform& ct) {
    const auto* b = o.drawnBitmap();
    if (!b || !b->bitmapData() || !b->bitmapData()->isOpaque() || o.drawnGraphics()) return;
    if (ct.alphaMultiplier < 1 || ct.alphaOffset < 0) return;
    if (device.b != 0 || device.c != 0 || device.a <= 0 || device.d <= 0) return;
    // Every pixel centre must sample inside the picture: bilinear sampling needs half a
    // picture pixel inside the edge; the averaging used below half scale, more.
    double inset = 0;
    if (b->smoothing()) {
        if (device.a <= 0.5 || device.d <= 0.5) return;
        inset = 0.5;
    }
    const auto& data = *b->bitmapData();
    const Matrix inverse = device.inverted();
    for (const Point corner : {Point{0.5, 0.5}, Point{width_ - 0.5, height_ - 0.5}}) {
        const Point p = inverse.transformPoint(corner);
        if (p.x < inset || p.y < inset || p.x > data.width() - inset || p.y > data.height() - inset)
            return;
    }
    backdrop_ = &o;
}

}  // namespace runtime
