/*
 * Builds bridge events by passing type and flags to the runtime event, and clones them by
 * constructing anew from those values.
 */
#include "bridge/QVGameEvent.h"

namespace bridge {

QVGameEvent::QVGameEvent(std::string type, bool bubbles, bool cancelable)
    : runtime::Event(std::move(type), bubbles, cancelable) {}

std::unique_ptr<runtime::Event> QVGameEvent::clone() const {
    return std::make_unique<QVGameEvent>(type(), bubbles(), cancelable());
}

std::string QVGameEvent::toString() const {
    return formatToString("QVGameEvent");
}

}  // namespace bridge
