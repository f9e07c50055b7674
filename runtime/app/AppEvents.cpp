/*
 * Builds and copies the two application events and gives their text form; each constructor fixes
 * the event type, so a listener is reached by the type its class names.
 */
#include "runtime/app/AppEvents.h"

namespace runtime {

InvokeEvent::InvokeEvent(std::vector<std::string> arguments, std::string reason)
    : Event(INVOKE), arguments_(std::move(arguments)), reason_(std::move(reason)) {}

std::unique_ptr<Event> InvokeEvent::clone() const {
    auto copy = std::make_unique<InvokeEvent>(*this);
    // The copy constructor also takes over the dispatch state, which must be cleared before the
    // copy is sent on its own.
    copy->resetDispatchState();
    return copy;
}

std::string InvokeEvent::toString() const {
    // Only the number of arguments is shown, not their texts: two arguments give 2.
    return formatToString("InvokeEvent", {{"arguments", std::to_string(arguments_.size())},
                                          {"reason", "\"" + reason_ + "\""}});
}

OrientationEvent::OrientationEvent(std::string before, std::string after)
    : Event(ORIENTATION_CHANGE), before_(std::move(before)), after_(std::move(after)) {}

std::unique_ptr<Event> OrientationEvent::clone() const {
    auto copy = std::make_unique<OrientationEvent>(*this);
    copy->resetDispatchState();
    return copy;
}

std::string OrientationEvent::toString() const {
    return formatToString("StageOrientationEvent", {{"beforeOrientation", "\"" + before_ + "\""},
                                                    {"afterOrientation", "\"" + after_ + "\""}});
}

}  // namespace runtime
