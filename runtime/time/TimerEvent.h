/*
 * Defines the event that a Timer dispatches on each tick, and once more after the last one when
 * its repeat count is limited.
 */
#pragma once
#include "runtime/events/Event.h"

namespace runtime {

class TimerEvent : public Event {
  public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";

    explicit TimerEvent(std::string type, bool bubbles = false, bool cancelable = false);

    void updateAfterEvent() {}  // every frame is drawn anyway

    std::unique_ptr<Event> clone() const override;
    std::string toString() const override;
};

}  // namespace runtime
