/*
 * Constructs, copies and prints timer events on top of Event.
 */
#include "runtime/time/TimerEvent.h"

namespace runtime {

TimerEvent::TimerEvent(std::string type, bool bubbles, bool cancelable)
    : Event(std::move(type), bubbles, cancelable) {}

std::unique_ptr<Event> TimerEvent::clone() const {
    auto copy = std::make_unique<TimerEvent>(*this);
    // A copy must not carry over the original's dispatch state.
    copy->resetDispatchState();
    return copy;
}

std::string TimerEvent::toString() const {
    return formatToString("TimerEvent");
}

}  // namespace runtime
