/*
 * Keeps the placement, look and mask of one node in the display tree and answers bounds, hit and
 * tween queries about it. Changes run through markChanged, which stamps the object and its
 * ancestors with a display revision; placement setters go through transformChanged, which also
 * drops the cached matrix. Coordinate queries multiply matrices up the parent chain, and hit tests
 * build on them. Tweens reach the setters by property name but edit filters in place.
 */
#include "runtime/display/DisplayObject.h"

#include <cmath>
#include <numbers>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/DisplayRevision.h"
#include "runtime/display/FrameRegistry.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"

namespace runtime {

namespace {
// Serials start at 1 and are not reused, so the enter-frame registry can drop an object by its
// number.
std::uint64_t nextSerial = 1;
}

FrameRegistry<DisplayObject>& enterFrameListeners() {
    static FrameRegistry<DisplayObject> r;
    return r;
}

DisplayObject::DisplayObject() : serial_(nextSerial++) {
    enterFrameListeners();  // constructed first, so it outlives the objects
}

DisplayObject::~DisplayObject() {
    enterFrameListeners().remove(serial_);
    // The mask may live on after this object. It has to lose this user and be marked, since it may
    // now be drawn in its own right again.
    if (mask_) {
        --mask_->maskUsers_;
        mask_->markChanged();
    }
}

void DisplayObject::markChanged() {
    changedAt_ = bumpDisplayRevision();
    subtreeChanged(changedAt_);
}

// Stops at the first ancestor that already carries this revision or a later one. That relies on
// revisions growing and on the ancestors of a stamped object having been stamped too.
void DisplayObject::subtreeChanged(std::uint64_t at) {
    for (DisplayObject* o = this; o && o->subtreeChangedAt_ < at; o = o->parent_)
        o->subtreeChangedAt_ = at;
}

void DisplayObject::transformChanged() {
    matrixValid_ = false;
    markChanged();
}

void DisplayObject::setX(double v) {
    if (v == x_ || std::isnan(v)) return;
    x_ = v;
    transformChanged();
}
void DisplayObject::setY(double v) {
    if (v == y_ || std::isnan(v)) return;
    y_ = v;
    transformChanged();
}
void DisplayObject::setPosition(double x, double y) {
    setX(x);
    setY(y);
}
void DisplayObject::setScaleX(double v) {
    if (v == scaleX_ || std::isnan(v)) return;
    scaleX_ = v;
    transformChanged();
}
void DisplayObject::setScaleY(double v) {
    if (v == scaleY_ || std::isnan(v)) return;
    scaleY_ = v;
    transformChanged();
}
void DisplayObject::setScale(double v) {
    setScaleX(v);
    setScaleY(v);
}
void DisplayObject::setRotation(double degrees) {
    if (!std::isfinite(degrees)) return;
    // fmod leaves a value between -360 and 360, and the two steps below fold it into the range
    // above -180 up to and including 180: 270 becomes -90, while 540 and -180 both become 180.
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    if (r == rotation_) return;
    rotation_ = r;
    transformChanged();
}
void DisplayObject::setAlpha(double v) {
    // Tested first, because clamp would let NaN through.
    if (std::isnan(v)) return;
    v = std::clamp(v, 0.0, 1.0);
    if (v == alpha_) return;
    alpha_ = v;
    markChanged();
}
void DisplayObject::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    markChanged();
}

// Measures the upright box after scaling and rotation: content of 100 by 20 turned by 90 degrees
// reads about 20.
double DisplayObject::width() const {
    const Rectangle b = localBounds();
    return b.isEmpty() ? 0 : matrix().transformRect(b).width;
}
double DisplayObject::height() const {
    const Rectangle b = localBounds();
    return b.isEmpty() ? 0 : matrix().transformRect(b).height;
}
// Divides by the unscaled content width and leaves rotation out: content 100 wide set to 50 gets
// scaleX 0.5. Content without width cannot be stretched to a size, so the call then does nothing.
void DisplayObject::setWidth(double v) {
    const Rectangle b = localBounds();
    if (b.width > 0 && std::isfinite(v)) setScaleX(v / b.width);
}
void DisplayObject::setHeight(double v) {
    const Rectangle b = localBounds();
    if (b.height > 0 && std::isfinite(v)) setScaleY(v / b.height);
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    // An object masking itself would send maskAllows and hitTestContent calling each other without
    // end.
    if (mask.get() == this) return;
    // A mask is not drawn where it stands: the old one is again, the new one no longer.
    if (mask_) {
        // The old mask is dealt with before the assignment below, which may drop the last
        // reference to it.
        --mask_->maskUsers_;
        mask_->markChanged();
    }
    mask_ = std::move(mask);
    if (mask_) {
        ++mask_->maskUsers_;
        mask_->markChanged();
    }
    markChanged();
}

void DisplayObject::setFilters(FilterList filters) {
    filters_ = std::move(filters);
    markChanged();
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
    if (ct == colorTransform_) return;
    colorTransform_ = ct;
    markChanged();
}

Stage* DisplayObject::stage() const {
    return stage_;
}

// Climbs to the ancestor just below the stage. When stage_ is null the climb ends at the topmost
// ancestor instead, which may be the object itself.
DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_ && o->parent_ != static_cast<const DisplayObject*>(o->stage_)) o = o->parent_;
    return const_cast<DisplayObject*>(o);
}

EventDispatcher* DisplayObject::eventParent() const {
    return parent_;
}

Matrix DisplayObject::matrix() const {
    // Rebuilt on demand, so a run of setters costs one rebuild. The inverse is filled at the same
    // time, which lets one flag cover both and lets inverseMatrix call matrix() just to refresh
    // it.
    if (!matrixValid_) {
        matrix_ = Matrix::createBox(scaleX_, scaleY_, rotation_ * std::numbers::pi / 180, x_, y_);
        inverse_ = matrix_.inverted();
        matrixValid_ = true;
    }
    return matrix_;
}

const Matrix& DisplayObject::inverseMatrix() const {
    matrix();
    return inverse_;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    // The order matters, innermost first: for a child at x = 10 in a parent at x = 5 with scale 2,
    // local 0 goes to 10 and then to 10 * 2 + 5 = 25.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = m.concat(p->matrix());
    return m;
}

Point DisplayObject::localToGlobal(const Point& p) const {
    return concatenatedMatrix().transformPoint(p);
}

Point DisplayObject::globalToLocal(const Point& p) const {
    return concatenatedMatrix().inverted().transformPoint(p);
}

Point DisplayObject::localPointer() const {
    // An object without a stage falls back on the current one, held in a local while its pointer
    // is read. With neither, the position is (0, 0).
    const auto current = stage_ ? nullptr : Stage::current();
    const Stage* st = stage_ ? stage_ : current.get();
    return st ? globalToLocal(st->pointer()) : Point{};
}

double DisplayObject::mouseX() const {
    return localPointer().x;
}

double DisplayObject::mouseY() const {
    return localPointer().y;
}

Rectangle DisplayObject::localBounds() const {
    return contentBounds();
}

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix m = concatenatedMatrix();
    if (space) m = m.concat(space->concatenatedMatrix().inverted());
    const Rectangle b = localBounds();
    if (b.isEmpty()) {
        // An object without content still has a place, so it gives a rectangle of zero size at its
        // own origin.
        const Point o = m.transformPoint({0, 0});
        return {o.x, o.y, 0, 0};
    }
    return m.transformRect(b);
}

// The mask may sit elsewhere in the tree, so the point travels through global coordinates into the
// mask's space. A mask on the mask applies as well, because hitTestContent checks it in turn.
bool DisplayObject::maskAllows(const Point& local) const {
    if (!mask_) return true;
    const Point global = localToGlobal(local);
    return mask_->hitTestContent(mask_->globalToLocal(global));
}

bool DisplayObject::hitTestContent(const Point& local) const {
    return maskAllows(local) && hitTestLocal(local);
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    const Point local = globalToLocal({stageX, stageY});
    // Without shapeFlag only the bounding box counts; visibility and masks are not looked at.
    if (!shapeFlag) return localBounds().contains(local);
    // Hidden ancestors and masks on the way up hide this object too.
    for (const DisplayObject* o = this; o; o = o->parent_) {
        if (!o->visible_) return false;
        if (o->mask_ && !o->maskAllows(o->globalToLocal({stageX, stageY}))) return false;
    }
    return hitTestContent(local);
}

// Compares upright boxes in global coordinates, so two rotated objects can meet here although
// their shapes do not touch.
bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

// A miss returns an empty result. A hit on an object that cannot be the target still reports the
// hit, with a null target; the last value is then true for a non-interactive object and false for
// an interactive one with mouseEnabled_ off.
PointerHit DisplayObject::pointerHit(const Point& local) {
    if (!maskAllows(local) || !hitTestLocal(local)) return {};
    if (isInteractive() && mouseEnabled_) return {this, true, false};
    return {nullptr, true, !isInteractive()};
}

void DisplayObject::listenersChanged(const std::string& type) {
    if (type != Event::ENTER_FRAME) return;
    // Looks at the present listeners rather than at what changed, so this has to run after the
    // listener list was updated.
    if (hasEventListener(type)) {
        enterFrameListeners().add(this, serial_);
    } else {
        enterFrameListeners().remove(serial_);
    }
}

namespace {
// Tweens reach only the first filter of a type; further ones of the same type keep their values.
template <class F>
F* firstFilter(FilterList& list) {
    for (auto& f : list) {
        if (auto* p = std::get_if<F>(&f)) return p;
    }
    return nullptr;
}
template <class F>
const F* firstFilter(const FilterList& list) {
    for (const auto& f : list) {
        if (const auto* p = std::get_if<F>(&f)) return p;
    }
    return nullptr;
}
}  // namespace

// Each "out = value, true" stores the value and then returns true. An unknown name returns false
// and leaves out untouched.
bool DisplayObject::tweenGet(std::string_view p, double& out) const {
    if (p == "x") return out = x_, true;
    if (p == "y") return out = y_, true;
    if (p == "scaleX") return out = scaleX_, true;
    if (p == "scaleY") return out = scaleY_, true;
    if (p == "alpha") return out = alpha_, true;
    if (p == "rotation") return out = rotation_, true;
    if (p == "width") return out = width(), true;
    if (p == "height") return out = height(), true;
    // An absent filter reads as one at zero strength.
    if (p == "blurX" || p == "blurY") {
        const auto* b = firstFilter<BlurFilter>(filters_);
        out = b ? (p == "blurX" ? b->blurX : b->blurY) : 0;
        return true;
    }
    if (p == "glowBlurX" || p == "glowBlurY" || p == "glowAlpha" || p == "glowStrength") {
        const auto* g = firstFilter<GlowFilter>(filters_);
        if (!g) return out = 0, true;
        out = p == "glowBlurX"   ? g->blurX
              : p == "glowBlurY" ? g->blurY
              : p == "glowAlpha" ? g->alpha
                                 : g->strength;
        return true;
    }
    return false;
}

// Placement and alpha go through the setters and keep their rules: an alpha of 1.5 is stored as 1.
// True means that the name is known, even when the setter ignored the value.
bool DisplayObject::tweenSet(std::string_view p, double v) {
    if (p == "x") return setX(v), true;
    if (p == "y") return setY(v), true;
    if (p == "scaleX") return setScaleX(v), true;
    if (p == "scaleY") return setScaleY(v), true;
    if (p == "alpha") return setAlpha(v), true;
    if (p == "rotation") return setRotation(v), true;
    if (p == "width") return setWidth(v), true;
    if (p == "height") return setHeight(v), true;
    // Tweening a filter that is absent adds one at zero strength first.
    if (p == "blurX" || p == "blurY") {
        auto* b = firstFilter<BlurFilter>(filters_);
        // The pointer is taken from the new element after the insertion, which may move the
        // existing ones.
        if (!b) b = &std::get<BlurFilter>(filters_.emplace_back(BlurFilter{0, 0, 1}));
        (p == "blurX" ? b->blurX : b->blurY) = v;
        // The filter was edited in place without setFilters, so the change has to be marked here.
        markChanged();
        return true;
    }
    if (p == "glowBlurX" || p == "glowBlurY" || p == "glowAlpha" || p == "glowStrength") {
        auto* g = firstFilter<GlowFilter>(filters_);
        if (!g) {
            GlowFilter none;
            // All four start at zero, so tweening glowAlpha alone leaves blur and strength at 0
            // until they are set too.
            none.blurX = none.blurY = none.alpha = none.strength = 0;
            g = &std::get<GlowFilter>(filters_.emplace_back(none));
        }
        (p == "glowBlurX"   ? g->blurX
         : p == "glowBlurY" ? g->blurY
         : p == "glowAlpha" ? g->alpha
                            : g->strength) = v;
        markChanged();
        return true;
    }
    return false;
}

}  // namespace runtime
