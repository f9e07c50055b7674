/*
 * Swaps the button's single child to follow the pointer. Pointer events reach onPointer, which
 * keeps two flags and derives the state from them; setState and showState then put the matching
 * object on display. Hit tests do not depend on the child on show, so the active area stays the
 * same while the states change.
 */
#include "runtime/display/SimpleButton.h"

#include "runtime/core/Owner.h"
#include "runtime/events/MouseEvent.h"

namespace runtime {

SimpleButton::SimpleButton(std::shared_ptr<DisplayObject> upState,
                           std::shared_ptr<DisplayObject> overState,
                           std::shared_ptr<DisplayObject> downState,
                           std::shared_ptr<DisplayObject> hitTestState)
    : up_(std::move(upState)),
      over_(std::move(overState)),
      down_(std::move(downState)),
      hit_(std::move(hitTestState)) {
    setMouseChildren(false);
    // The button's own state tracking belongs to the runtime, not to the module creating it.
    OwnerScope runtimeOwned(kHostOwner);
    for (const char* type : {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT, MouseEvent::MOUSE_DOWN,
                             MouseEvent::MOUSE_UP}) {
        addEventListener(type, [this](Event& e) { onPointer(e); });
    }
    showState();
}

SimpleButton::~SimpleButton() = default;

void SimpleButton::setUpState(std::shared_ptr<DisplayObject> s) {
    // The up state also stands in for missing over and down states, so the display is checked
    // whatever the current state is.
    up_ = std::move(s);
    showState();
}
void SimpleButton::setOverState(std::shared_ptr<DisplayObject> s) {
    over_ = std::move(s);
    showState();
}
void SimpleButton::setDownState(std::shared_ptr<DisplayObject> s) {
    down_ = std::move(s);
    showState();
}
void SimpleButton::setHitTestState(std::shared_ptr<DisplayObject> s) {
    // The hit state is never shown, so the display needs no update.
    hit_ = std::move(s);
}

void SimpleButton::setEnabled(bool v) {
    enabled_ = v;
    // Goes back to the up state at once, since onPointer ignores events while the button is
    // disabled.
    if (!v) setState(State::Up);
}

const std::shared_ptr<DisplayObject>& SimpleButton::currentStateObject() const {
    switch (state_) {
        case State::Over:
            return over_ ? over_ : up_;
        case State::Down:
            // A missing down state falls back to over, then to up. The result is null if all three
            // are missing, and the button then has no child.
            return down_ ? down_ : (over_ ? over_ : up_);
        case State::Up:
            break;
    }
    return up_;
}

void SimpleButton::setState(State s) {
    if (s == state_) return;
    state_ = s;
    showState();
}

void SimpleButton::showState() {
    const auto& wanted = currentStateObject();
    // Leaves the child in place when it is already the right one, for example when over falls back
    // to up.
    if (numChildren() == 1 && getChildAt(0) == wanted) return;
    removeChildren();
    if (wanted) addChild(wanted);
}

void SimpleButton::onPointer(Event& e) {
    if (!enabled_) return;
    const std::string& t = e.type();
    if (t == MouseEvent::MOUSE_OVER) pointerOver_ = true;
    // Leaving also forgets the press, so coming back with the button still held gives Over, not
    // Down.
    if (t == MouseEvent::MOUSE_OUT) pointerOver_ = false, pressed_ = false;
    // A press implies that the pointer is here, so the release after it gives Over even if no
    // MOUSE_OVER came first.
    if (t == MouseEvent::MOUSE_DOWN) pressed_ = true, pointerOver_ = true;
    if (t == MouseEvent::MOUSE_UP) pressed_ = false;
    setState(pressed_ ? State::Down : pointerOver_ ? State::Over : State::Up);
}

bool SimpleButton::hitTestContent(const Point& local) const {
    const auto& area = hit_ ? hit_ : up_;
    if (!area) return false;
    // The area's own matrix takes the point from the button's space into the area's, so the hit
    // state need not be a child.
    return area->hitTestContent(area->inverseMatrix().transformPoint(local));
}

PointerHit SimpleButton::pointerHit(const Point& local) {
    if (!maskAllows(local) || !hitTestContent(local)) return {};
    // With the mouse disabled, a covered point names no target.
    if (mouseEnabled()) return {this, true, false};
    return {nullptr, true, false};
}

}  // namespace runtime
