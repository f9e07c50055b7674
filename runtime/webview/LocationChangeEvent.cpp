/*
 * Carries a web view's new location, and lets the event type alone decide whether it can be
 * cancelled.
 */
#include "runtime/webview/LocationChangeEvent.h"

namespace runtime {

LocationChangeEvent::LocationChangeEvent(std::string type, std::string location)
    : Event(type, false, type == LOCATION_CHANGING), location_(std::move(location)) {}

std::unique_ptr<Event> LocationChangeEvent::clone() const {
    auto copy = std::make_unique<LocationChangeEvent>(*this);
    // The copy brings the dispatch state along; clearing it lets the clone be dispatched afresh.
    copy->resetDispatchState();
    return copy;
}

std::string LocationChangeEvent::toString() const {
    return formatToString("LocationChangeEvent", {{"location", "\"" + location_ + "\""}});
}

}  // namespace runtime
