/*
 * Builds, copies and prints the connector's events.
 */
#include "ads/KestromEvent.h"

namespace ads {

KestromEvent::KestromEvent(std::string type, std::string param, bool bubbles, bool cancelable)
    : Event(std::move(type), bubbles, cancelable), param_(std::move(param)) {}

std::unique_ptr<runtime::Event> KestromEvent::clone() const {
    auto copy = std::make_unique<KestromEvent>(*this);
    // Clears any dispatch state carried over by the copy, so the clone can be dispatched anew.
    copy->resetDispatchState();
    return copy;
}

std::string KestromEvent::toString() const {
    return formatToString("KestromEvent", {{"param", "\"" + param_ + "\""}});
}

}  // namespace ads
