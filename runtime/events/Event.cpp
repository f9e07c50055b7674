/*
 * Holds the part of an event that all kinds share: construction, copying and text output. The type
 * and the two constructor flags describe the event, while phase, targets and listener flags belong
 * to one dispatch and are cleared together.
 */
#include "runtime/events/Event.h"

namespace runtime {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}

std::unique_ptr<Event> Event::clone() const {
    auto copy = std::make_unique<Event>(*this);
    // The copy constructor also copies the targets and flags; without this reset the copy would
    // count as already dispatching.
    copy->resetDispatchState();
    return copy;
}

std::string Event::toString() const {
    return formatToString("Event");
}

std::string Event::formatToString(
    std::string_view className,
    std::initializer_list<std::pair<std::string_view, std::string>> extra) const {
    std::string s = "[";
    s += className;
    s += " type=\"" + type_ + "\"";
    s += bubbles_ ? " bubbles=true" : " bubbles=false";
    s += cancelable_ ? " cancelable=true" : " cancelable=false";
    s += " eventPhase=" + std::to_string(static_cast<int>(phase_));
    for (const auto& [name, value] : extra) {
        s += ' ';
        s += name;
        s += '=';
        s += value;
    }
    s += ']';
    return s;
}

void Event::resetDispatchState() {
    phase_ = EventPhase::None;
    target_.reset();
    currentTarget_.reset();
    stopped_ = stoppedNow_ = prevented_ = dispatching_ = false;
}

}  // namespace runtime
