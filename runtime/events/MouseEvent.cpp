/*
 * Adds pointer positions, button state and wheel delta to the base event, and keeps them when a
 * dispatch clones it.
 */
#include "runtime/events/MouseEvent.h"

#include <sstream>

namespace runtime {

namespace {
// Stream formatting drops trailing zeros and keeps six significant digits: 12.5 prints as 12.5,
// where std::to_string gives 12.500000.
std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

MouseEvent::MouseEvent(std::string type, bool bubbles, bool cancelable, double lx, double ly)
    : Event(std::move(type), bubbles, cancelable), localX(lx), localY(ly) {}

std::unique_ptr<Event> MouseEvent::clone() const {
    auto copy = std::make_unique<MouseEvent>(*this);
    // Clears the copied phase, targets and flags, leaving the mouse data.
    copy->resetDispatchState();
    return copy;
}

std::string MouseEvent::toString() const {
    return formatToString("MouseEvent", {{"localX", number(localX)},
                                         {"localY", number(localY)},
                                         {"stageX", number(stageX)},
                                         {"stageY", number(stageY)},
                                         {"buttonDown", buttonDown ? "true" : "false"},
                                         {"delta", std::to_string(delta)}});
}

}  // namespace runtime
