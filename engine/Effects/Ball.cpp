/*
 * Emits sparkles from a repeating timer that starts when the ring is added to the stage. A sparkle
 * becomes a child of the ring, is flown by its own tween and is removed when that tween completes,
 * so stopping the timer leaves those in flight to finish.
 */
#include "engine/Effects/Ball.h"

#include "engine/core/Constants.h"
#include "engine/core/LibraryClass.h"
#include "runtime/time/TimerEvent.h"
#include "runtime/time/Tween.h"

namespace engine {

Ball::Ball(runtime::Point centre, double radius,
           std::shared_ptr<const runtime::SymbolLibrary> library)
    : centre_(centre), radius_(radius), library_(std::move(library)) {
    setName("ball");
    setMouseEnabled(false);
    setMouseChildren(false);
    addedListener_ =
        addEventListener(runtime::Event::ADDED_TO_STAGE, [this](runtime::Event&) { start(); });
}

Ball::~Ball() {
    if (timer_) timer_->stop();
}

void Ball::start() {
    (void)removeEventListener(addedListener_);
    addedListener_ = 0;
    // A destroy() before the ring reaches the stage sets stopped_, so adding it afterwards starts
    // no timer.
    if (stopped_ || timer_) return;
    timer_ = std::make_shared<runtime::Timer>(kEmitMs, 0);
    // The timer belongs to the ring and is stopped with it, so `this` stays valid.
    timer_->addEventListener(runtime::TimerEvent::TIMER, [this](runtime::Event&) { emit(); });
    timer_->start();
}

void Ball::emit() {
    auto sparkle = LibraryClass(library_, kSparkle).create();
    sparkle->setScale(0.5);
    runtime::ColorTransform tint;
    tint.redOffset = 255;
    tint.greenOffset = 255;
    tint.blueOffset = Constants::getRandom(0, 255);
    sparkle->setColorTransform(tint);
    sparkle->setPosition(centre_.x + radius_, centre_.y);
    addChild(sparkle);
    // A weak reference keeps the callback from owning the sparkle; one already gone or without a
    // parent is skipped.
    std::weak_ptr<runtime::DisplayObject> weak = sparkle;
    runtime::TweenVars vars;
    vars.circle = runtime::CircleMotion{centre_.x, centre_.y, radius_, 0, 720};
    vars.onComplete = [weak] {
        if (const auto s = weak.lock())
            if (auto* ring = s->parent()) ring->removeChild(s.get());
    };
    // With a sparkle every 40 ms and 3 s of flight, about 75 are circling at once.
    runtime::Tween::to(sparkle, kFlightSeconds, std::move(vars));
}

void Ball::destroy() {
    stopped_ = true;
    if (timer_) timer_->stop();
}

}  // namespace engine
