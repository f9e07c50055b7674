/*
 * Turns raw pointer, wheel and key input into events on display objects and drives the frame step.
 * Pointer calls store the position first, then find the target, update the over chain and
 * dispatch, since the later steps read pointer_. Focus, press, over, click and drag targets are
 * weak pointers, so the stage keeps none of them alive and locks them before use. create registers
 * the frame step with the loop; a stage built by its constructor alone gets no frames.
 */
#include "runtime/display/Stage.h"

#include <algorithm>

#include "runtime/core/Owner.h"
#include "runtime/display/DisplayRevision.h"
#include "runtime/display/FrameRegistry.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/time/Loop.h"

namespace runtime {

namespace {
// Weak, so being current does not keep a stage alive; current() gives null once it is gone.
std::weak_ptr<Stage>& currentStage() {
    static std::weak_ptr<Stage> s;
    return s;
}

// The object and its ancestors, nearest first.
std::vector<std::shared_ptr<DisplayObject>> chainOf(const std::shared_ptr<DisplayObject>& o) {
    // Shared pointers keep the whole chain alive while listeners run, even if they take objects
    // off the display.
    std::vector<std::shared_ptr<DisplayObject>> out;
    for (DisplayObject* p = o.get(); p; p = p->parent())
        out.push_back(p->sharedAs<DisplayObject>());
    return out;
}
}  // namespace

std::shared_ptr<Stage> Stage::create(double width, double height) {
    auto stage = std::make_shared<Stage>(width, height);
    currentStage() = stage;
    OwnerScope runtimeOwned(kHostOwner);
    // The handler holds the stage weakly; a shared pointer here would make the loop keep it alive.
    stage->frameHandler_ = Loop::current().addFrameHandler([weak = std::weak_ptr<Stage>(stage)] {
        if (auto s = weak.lock()) s->frame();
    });
    return stage;
}

std::shared_ptr<Stage> Stage::createSecondary(double width, double height) {
    // create makes its stage the current one, so the earlier one is saved and put back.
    const auto previous = currentStage();
    auto stage = create(width, height);
    currentStage() = previous;
    return stage;
}

std::shared_ptr<Stage> Stage::current() {
    return currentStage().lock();
}

Stage::Stage(double width, double height) : width_(width), height_(height) {
    stage_ = this;
}

Stage::~Stage() {
    // A stage built without create has no handler to remove.
    if (frameHandler_) Loop::current().removeFrameHandler(frameHandler_);
    // Children leave the stage without events: the stage is going away.
    for (const auto& child : children()) setStageRecursive(*child, nullptr);
}

void Stage::setSize(double width, double height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    bumpDisplayRevision();
    dispatchEvent(Event(Event::RESIZE));
}

double Stage::frameRate() const {
    return Loop::current().frameRate();
}

void Stage::setFrameRate(double fps) {
    Loop::current().setFrameRate(fps);
}

void Stage::setQuality(StageQuality v) {
    if (v == quality_) return;
    quality_ = v;
    bumpDisplayRevision();
}

void Stage::setOrientation(Orientation v) {
    if (v == orientation_) return;
    orientation_ = v;
    dispatchEvent(Event("orientationChange"));
}

void Stage::setFocus(const std::shared_ptr<DisplayObject>& object) {
    const auto old = focus_.lock();
    if (old == object) return;
    // Stored before any event goes out, so listeners already see the new focus.
    focus_ = object;
    if (old) old->dispatchEvent(Event("focusOut", true));
    // A focusOut listener may move the focus again. If it goes from A to B and A's listener picks
    // C, B gets no focusIn here.
    if (object && focus_.lock() == object) object->dispatchEvent(Event("focusIn", true));
}

bool Stage::tweenSet(std::string_view, double) {
    // Refuses every property, so tweens cannot change the stage.
    return false;
}

bool Stage::hitTestContent(const Point&) const {
    // Every point counts as content, so the stage is hit where nothing else is.
    return true;
}

std::shared_ptr<DisplayObject> Stage::hitTarget(const Point& p) {
    const PointerHit h = pointerHit(p);
    if (h.target) return h.target->sharedAs<DisplayObject>();
    // The fallback to the stage means the result is never null, and the pointer methods use it
    // without a check.
    return sharedAs<DisplayObject>();
}

void Stage::dispatchMouse(const std::shared_ptr<DisplayObject>& target, const char* type,
                          bool bubbles, int delta) {
    // updateOver relies on this: it passes null when there is no old or new target.
    if (!target) return;
    const Point local = target->globalToLocal(pointer_);
    MouseEvent e(type, bubbles, false, local.x, local.y);
    e.stageX = pointer_.x;
    e.stageY = pointer_.y;
    e.buttonDown = pointerDown_;
    e.delta = delta;
    target->dispatchEvent(e);
}

void Stage::updateOver(const std::shared_ptr<DisplayObject>& target) {
    const auto old = overTarget_.lock();
    if (old == target) return;
    // Recorded before the events, so a listener that causes another update compares with the new
    // target.
    overTarget_ = target;
    // Both chains are taken before any event, so listeners that rearrange the tree do not change
    // who is told.
    const auto oldChain = old ? chainOf(old) : std::vector<std::shared_ptr<DisplayObject>>{};
    const auto newChain = target ? chainOf(target) : std::vector<std::shared_ptr<DisplayObject>>{};
    const auto inChain = [](const auto& chain, const std::shared_ptr<DisplayObject>& o) {
        return std::find(chain.begin(), chain.end(), o) != chain.end();
    };
    dispatchMouse(old, MouseEvent::MOUSE_OUT);
    // Only objects left for good get ROLL_OUT. Going from A to B inside the same parent P tells A
    // and B, but not P or the stage, which are in both chains.
    for (const auto& o : oldChain) {
        if (!inChain(newChain, o)) dispatchMouse(o, MouseEvent::ROLL_OUT, false);
    }
    dispatchMouse(target, MouseEvent::MOUSE_OVER);
    // Walks the chain backwards, so ancestors hear ROLL_OVER before their descendants; ROLL_OUT
    // runs the other way.
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
        if (!inChain(oldChain, *it)) dispatchMouse(*it, MouseEvent::ROLL_OVER, false);
    }
}

void Stage::pointerDown(double x, double y) {
    pointer_ = {x, y};
    pointerDown_ = true;
    const auto target = hitTarget(pointer_);
    // A press may come with no move before it, so the target gets its MOUSE_OVER ahead of
    // MOUSE_DOWN.
    updateOver(target);
    downTarget_ = target;
    // A target that takes no focus clears it. This comes before MOUSE_DOWN, so a listener of that
    // event can still set another focus.
    setFocus(target->takesFocusOnClick() ? target : nullptr);
    dispatchMouse(target, MouseEvent::MOUSE_DOWN);
}

void Stage::pointerMove(double x, double y) {
    pointer_ = {x, y};
    // The dragged sprite moves first, so the target is found with it in its new place.
    moveDragged();
    const auto target = hitTarget(pointer_);
    updateOver(target);
    dispatchMouse(target, MouseEvent::MOUSE_MOVE);
}

void Stage::pointerUp(double x, double y) {
    pointer_ = {x, y};
    moveDragged();
    // Cleared before the dispatches, so MOUSE_UP and any click report the button as up.
    pointerDown_ = false;
    const auto target = hitTarget(pointer_);
    updateOver(target);
    dispatchMouse(target, MouseEvent::MOUSE_UP);
    const auto down = downTarget_.lock();
    downTarget_.reset();
    // A click needs press and release on the same object; releasing elsewhere ends with MOUSE_UP.
    if (!down || down != target) return;
    const double now = Loop::current().msSinceStart();
    if (target->doubleClickEnabled() && lastClickTarget_.lock() == target &&
        now - lastClickMs_ < kDoubleClickMs) {
        // Forgetting the last click makes a third quick one start afresh: three in a row give
        // CLICK, DOUBLE_CLICK, CLICK.
        lastClickTarget_.reset();
        dispatchMouse(target, MouseEvent::DOUBLE_CLICK);
        return;
    }
    lastClickTarget_ = target;
    lastClickMs_ = now;
    dispatchMouse(target, MouseEvent::CLICK);
}

void Stage::mouseWheel(double x, double y, int delta) {
    pointer_ = {x, y};
    const auto target = hitTarget(pointer_);
    updateOver(target);
    dispatchMouse(target, MouseEvent::MOUSE_WHEEL, true, delta);
    target->scrollByWheel(delta);
}

bool Stage::dispatchKey(const char* type, std::uint32_t keyCode, std::uint32_t charCode) {
    auto target = focus();
    // Without a focused object on this stage, the stage itself gets the key.
    if (!target || target->stage() != this) target = sharedAs<DisplayObject>();
    return target->dispatchEvent(KeyboardEvent(type, true, true, charCode, keyCode));
}

bool Stage::keyDown(std::uint32_t keyCode, std::uint32_t charCode) {
    return dispatchKey(KeyboardEvent::KEY_DOWN, keyCode, charCode);
}

bool Stage::keyUp(std::uint32_t keyCode, std::uint32_t charCode) {
    return dispatchKey(KeyboardEvent::KEY_UP, keyCode, charCode);
}

void Stage::startDrag(Sprite& sprite, bool lockCenter, std::optional<Rectangle> bounds) {
    drag_ = sprite.sharedAs<Sprite>();
    dragBounds_ = bounds;
    const DisplayObjectContainer* parent = sprite.parent();
    const Point inParent = parent ? parent->globalToLocal(pointer_) : pointer_;
    // The offset is the sprite's position minus the pointer's, both in the parent's space. A
    // sprite at (100, 50) grabbed at (110, 55) gives (-10, -5), so a pointer at (130, 60) puts it
    // at (120, 55). With lockCenter it is zero.
    dragOffset_ = lockCenter ? Point{} : Point{sprite.x(), sprite.y()} - inParent;
    // Applies the bounds and lockCenter at once, without waiting for the pointer to move.
    moveDragged();
}

void Stage::stopDrag(const Sprite* sprite) {
    const auto current = drag_.lock();
    // Null ends whatever drag is running; a sprite ends only its own.
    if (!sprite || current.get() == sprite) drag_.reset();
}

void Stage::moveDragged() {
    const auto s = drag_.lock();
    if (!s) return;
    const DisplayObjectContainer* parent = s->parent();
    Point p = (parent ? parent->globalToLocal(pointer_) : pointer_) + dragOffset_;
    if (dragBounds_) {
        // std::clamp needs its low limit not above its high one. With left 10 and right 4 the max
        // makes both 10, so x stays at 10.
        p.x = std::clamp(p.x, dragBounds_->left(),
                         std::max(dragBounds_->left(), dragBounds_->right()));
        p.y = std::clamp(p.y, dragBounds_->top(),
                         std::max(dragBounds_->top(), dragBounds_->bottom()));
    }
    s->setPosition(p.x, p.y);
}

void Stage::frame() {
    // Clips step first, so ENTER_FRAME listeners see the new frames.
    MovieClip::advanceAllPlaying();
    for (const auto& o : enterFrameListeners().snapshot()) {
        // A listener earlier in this frame may have removed this object's listener.
        if (o->hasEventListener(Event::ENTER_FRAME)) o->dispatchEvent(Event(Event::ENTER_FRAME));
    }
}

}  // namespace runtime

namespace runtime {

void Stage::dropTargetsOffStage() {
    const auto drop = [this](auto& weak) {
        const auto object = weak.lock();
        // A weak pointer still locks while something else owns the object, so one that has left
        // this stage must be dropped explicitly. For drag_ this ends the drag.
        if (!object || object->stage() != this) weak.reset();
    };
    drop(focus_);
    drop(downTarget_);
    drop(overTarget_);
    drop(lastClickTarget_);
    drop(drag_);
}

}  // namespace runtime
