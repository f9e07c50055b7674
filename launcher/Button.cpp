/*
 * Turns taps on a picture into click_btn events, with a pause after each. The click listener
 * exists only on the stage and outside the pause: listen and stopListening add and remove it, with
 * click_ as the record, and onClick starts the timer that calls listen again.
 */
#include "launcher/Button.h"

#include "launcher/CustomEvent.h"
#include "runtime/events/MouseEvent.h"

namespace launcher {

Button::Button(std::shared_ptr<runtime::Bitmap> picture) {
    setButtonMode(true);
    if (picture) {
        const auto bounds = picture->contentBounds();
        picture->setX(-bounds.width / 2);
        picture->setY(-bounds.height / 2);
        addChild(std::move(picture));
    }
    addEventListener(runtime::Event::ADDED_TO_STAGE, [this](runtime::Event&) { listen(); });
    addEventListener(runtime::Event::REMOVED_FROM_STAGE, [this](runtime::Event&) {
        stopListening();
        // Coming back to the stage listens at once, even within the pause, so the old timer must
        // not linger.
        if (rearm_ != 0) (void)runtime::Loop::current().cancel(rearm_);
        rearm_ = 0;
    });
}

Button::~Button() {
    if (rearm_ != 0) (void)runtime::Loop::current().cancel(rearm_);
}

void Button::listen() {
    // A second call while listening adds nothing, so one tap cannot send two events.
    if (click_ == 0)
        click_ =
            addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event&) { onClick(); });
}

void Button::stopListening() {
    if (click_ != 0) (void)removeEventListener(click_);
    click_ = 0;
}

void Button::onClick() {
    stopListening();
    // A weak pointer keeps the pending timer from holding a removed button alive.
    std::weak_ptr<Button> self = sharedAs<Button>();
    rearm_ = runtime::Loop::current().callLater(kRearmMs, [self] {
        const auto button = self.lock();
        if (!button) return;
        button->rearm_ = 0;
        if (button->stage()) button->listen();
    });
    // Sent last: a listener may take the button off the stage, and rearm_ is already set for that
    // removal to cancel.
    CustomEvent event(CustomEvent::CLICK_BTN, name());
    dispatchEvent(event);
}

}  // namespace launcher
