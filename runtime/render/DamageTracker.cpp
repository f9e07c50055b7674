/*
 * Walks the display tree in drawing order to find the device pixels that need redrawing. visit
 * derives an object's matrix, colours and change stamp from its parent's and passes what it draws
 * to note, which compares it with the record from earlier walks and damages the old and new
 * places. For an unchanged container, keep copies its run of pieces from the previous walk's list
 * instead. collect sets up the state these methods share, and afterwards drops the records the
 * walk did not mark, damaging their places.
 */
#include "runtime/render/DamageTracker.h"

#include <algorithm>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"
#include "runtime/render/CairoUtil.h"
#include "runtime/render/FilterPainter.h"
#include "runtime/text/TextField.h"

namespace runtime {
namespace {

// Antialiasing and hairlines reach a little past the exact bounds.
constexpr double kEdge = 2;

// Such an object counts as a single piece, and visit does not descend into its children.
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
    // A zero alpha multiplier is not enough on its own, as a positive alpha offset can still make
    // pixels visible.
    return !o.visible() || o.isMask() || o.alpha() <= 0 ||
           (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0);
}

Rectangle inkedArea(const BitmapData& data) {
    const Rectangle ink = data.inkBounds();
    // Empty ink is returned as it is, since inflating would give it a size. The intersection
    // removes the extra pixel where it steps off the picture.
    return ink.isEmpty() ? ink : inflated(ink, 1).intersection(data.rect());
}

Rectangle contentArea(const DisplayObject& o, const Matrix& device) {
    Rectangle local;
    if (const Graphics* g = o.drawnGraphics(); g && !g->empty()) local = g->bounds();
    if (const auto* b = o.drawnBitmap(); b && b->bitmapData()) local = inkedArea(*b->bitmapData());
    if (const auto* t = o.drawnText()) local = t->contentBounds();
    if (local.isEmpty()) return {};
    return inflated(device.transformRect(local), kEdge);
}

Rectangle layerArea(const DisplayObject& o, const Matrix& device, const Matrix& parentDevice) {
    const Rectangle bounds = o.localBounds();
    if (bounds.isEmpty()) return {};
    Rectangle area = inflated(device.transformRect(bounds), filterMargin(o.filters()) + kEdge);
    if (const auto& mask = o.mask()) {
        // A mask with a parent is placed by its own chain of ancestors; one without is placed in
        // the masked object's parent space.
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
    // Records and bounds carry the number of the walk that last reached them, which is how stale
    // ones are told apart.
    ++walk_;
    since_ = since;
    region_ = &region;
    first_ = true;
    backdrop_ = nullptr;
    firstPiece_ = nullptr;
    width_ = region.width();
    height_ = region.height();
    // The pixels of shared bitmap data may have changed under a container kept whole. A walk
    // that reaches every object now and then lets the bounds of objects gone go.
    const bool prune = bounds_.size() > 2 * lastVisited_ + 256;
    keeping_ = since != 0 && !prune && BitmapData::lastChangeOfAny() <= since;
    visited_ = 0;
    masked_ = false;
    next_.clear();
    visit(stage, Matrix{}, {}, 0);
    lastVisited_ = visited_;
    // This walk's list becomes the one keep copies from next time. The old list is cleared before
    // its next use, so its pointers to records erased below are not followed.
    std::swap(pieces_, next_);
    // Right only after a walk that kept nothing: objects inside a kept container retain an older
    // walk number and would be erased here. That is why prune switches keeping_ off.
    if (prune) std::erase_if(bounds_, [this](const auto& e) { return e.second.walk != walk_; });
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
    // A matrix with zero determinant flattens the object to no area, and checkBackdrop could not
    // invert it.
    if (device.a * device.d - device.b * device.c == 0) return {};
    // A change to an ancestor can move or recolour everything below it, so its stamp is handed
    // down.
    const std::uint64_t stamp = std::max(inheritedStamp, o.changedAt());
    PixelRect drawn;
    if (keep(o, stamp, drawn)) return drawn;
    const std::size_t firstPiece = next_.size();
    const std::size_t visitedBefore = visited_;
    const bool wasFirst = first_;
    // Cleared on entry so that d.masked describes this subtree alone; the outer value is merged
    // back in at the end.
    const bool maskedAround = std::exchange(masked_, false);
    if (layered(o)) {
        masked_ = o.mask() != nullptr;
        // With one piece for the whole layer, a change anywhere inside it, or in its mask, has to
        // damage the layer.
        std::uint64_t at = std::max(stamp, subtreeChangedAt(o));
        if (o.mask()) at = std::max(at, maskChangedAt(*o.mask()));
        drawn = note(o, layerArea(o, device, parentDevice), at);
        // firstPiece_ stays null here, which marks the frame's first piece as a layer.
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
    ++visited_;
    Drawn& d = bounds_[&o];
    d.rect = drawn;
    d.walk = walk_;
    d.first = firstPiece;
    // The walk is depth first, so the pieces added since entry form one unbroken run: its own
    // content, then its children's.
    d.count = next_.size() - firstPiece;
    d.objects = visited_ - visitedBefore;
    d.firstKnown = wasFirst;
    d.firstPiece = wasFirst ? firstPiece_ : nullptr;
    d.firstBackdrop = wasFirst && backdrop_ && backdrop_ == firstPiece_;
    d.masked = masked_;
    masked_ = masked_ || maskedAround;
    return drawn;
}

bool DamageTracker::keep(const DisplayObject& o, std::uint64_t stamp, PixelRect& drawn) {
    if (!keeping_ || stamp > since_ || o.subtreeChangedAt() > since_ || !o.drawnContainer() ||
        layered(o))
        return false;
    const auto it = bounds_.find(&o);
    if (it == bounds_.end()) return false;
    Drawn& d = it->second;
    // The stored range indexes the list of the walk just before this one, so an older entry cannot
    // be used. Objects nested in a kept container are not renumbered, so they fail this test and
    // are visited when that container is next walked. A container that now comes first must have
    // come first before, or its first piece and backdrop were not recorded.
    if (d.walk + 1 != walk_ || d.masked || (first_ && !d.firstKnown)) return false;
    const std::size_t at = next_.size();
    for (std::size_t i = d.first; i < d.first + d.count; ++i) {
        Record* r = pieces_[i];
        // Marks the record as current; otherwise collect would treat the piece as gone and damage
        // its place.
        r->walk = walk_;
        next_.push_back(r);
    }
    if (first_ && d.count > 0) {
        firstPiece_ = d.firstPiece;
        if (d.firstBackdrop) backdrop_ = d.firstPiece;
        first_ = false;
    }
    d.walk = walk_;
    // The same run can start at another index in this walk's list.
    d.first = at;
    visited_ += d.objects;
    drawn = d.rect;
    return true;
}

// Brings a piece's record up to date. A piece that neither changed nor moved adds no damage; a
// changed one adds both its old and its new rectangle, so the pixels it left are repainted too.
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
    next_.push_back(&r);
    return rect;
}

void DamageTracker::checkBackdrop(const DisplayObject& o, const Matrix& device,
                                  const ColorTransform& ct) {
    const auto* b = o.drawnBitmap();
    if (!b || !b->bitmapData() || !b->bitmapData()->isOpaque() || o.drawnGraphics()) return;
    // Any loss of alpha would let the background show through.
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
    // With no rotation or flip, the first and last pixel centres bound all others, so two tests
    // cover the frame. A 400 x 300 picture at scale 2 in an 800 x 600 frame maps 0.5 to 0.25: that
    // passes unsmoothed but fails the 0.5 inset of smoothing.
    for (const Point corner : {Point{0.5, 0.5}, Point{width_ - 0.5, height_ - 0.5}}) {
        const Point p = inverse.transformPoint(corner);
        if (p.x < inset || p.y < inset || p.x > data.width() - inset || p.y > data.height() - inset)
            return;
    }
    backdrop_ = &o;
}

}  // namespace runtime
