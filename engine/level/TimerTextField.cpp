/*
 * Shows a countdown and reports its end to the running level. create builds the field and hooks it
 * to the shared ticker, whose ticks then drive onTick until the time is up. The listener holds the
 * field weakly and the field holds the ticker weakly, so neither keeps the other alive.
 */
#include "engine/level/TimerTextField.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Constants.h"
#include "engine/core/CustomEvents.h"
#include "engine/level/RunningLevel.h"
#include "engine/level/TimeManager.h"
#include "runtime/core/Log.h"

namespace engine {

namespace {

// Drops the fraction, so 90.7 gives 90. The clamp comes before the cast because converting an
// out-of-range double to an integer is undefined.
std::int32_t wholeSeconds(double seconds) {
    if (!std::isfinite(seconds)) return 0;
    return static_cast<std::int32_t>(std::trunc(std::clamp(seconds, -2147483648.0, 2147483647.0)));
}

}  // namespace

std::shared_ptr<TimerTextField> TimerTextField::create(double seconds) {
    auto field = std::make_shared<TimerTextField>(Key{}, seconds);
    const std::shared_ptr<TimeManager> ticker = Constants::timer;
    if (!ticker) {
        runtime::logError("TimerTextField", "no countdown to follow");
        return field;
    }
    field->ticker_ = ticker;
    field->listener_ = ticker->addEventListener(
        CustomEvents::TIME_TICK, [weak = std::weak_ptr<TimerTextField>(field)](runtime::Event&) {
            if (const auto self = weak.lock()) self->onTick();
        });
    return field;
}

TimerTextField::TimerTextField(Key, double seconds)
    : _sTime(wholeSeconds(seconds)), text_(std::make_shared<Text>("", "_Brad", 26, 1, 0xF7B700)) {
    addChild(text_);
}

TimerTextField::~TimerTextField() {
    unsubscribe();
}

std::string TimerTextField::format(std::int32_t seconds) {
    // 3725 seconds are 62 minutes, shown as 2, and 5 seconds: "02:05".
    const std::int32_t minutes = (seconds / 60) % 60;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", static_cast<int>(minutes),
                  static_cast<int>(seconds % 60));
    return buffer;
}

void TimerTextField::onTick() {
    // Starting from 2, the ticks show 00:02, 00:01 and 00:00, and the fourth finds -1 and ends the
    // countdown. A cost that takes the count below 0 ends it at the next tick.
    if (_sTime < 0) {
        text_->updateText("00:00");
        // A TIME_END listener may release this field, and its members are still used after the
        // dispatch.
        const auto keepAlive = sharedAs<TimerTextField>();
        if (const auto level = RunningLevel::get()) {
            std::shared_ptr<runtime::EventDispatcher> panel;
            if (auto* p = parent()) panel = p->sharedAs<runtime::EventDispatcher>();
            CustomEvents end(CustomEvents::TIME_END, panel);
            level->dispatchEvent(end);
        }
        if (const auto ticker = ticker_.lock()) ticker->stopTime();
        unsubscribe();
        return;
    }
    text_->updateText(format(_sTime));
    --_sTime;
}

void TimerTextField::unsubscribe() {
    // 0 marks a field that is not subscribed, so the destructor's call after a finished countdown
    // does nothing.
    if (listener_ == 0) return;
    if (const auto ticker = ticker_.lock()) (void)ticker->removeEventListener(listener_);
    listener_ = 0;
}

}  // namespace engine
