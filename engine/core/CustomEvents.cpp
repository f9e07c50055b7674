/*
 * Builds events that carry either a plain value or a shared object, and copies them. A clone
 * shares the object payload with its source.
 */
#include "engine/core/CustomEvents.h"

namespace engine {

CustomEvents::CustomEvents(std::string type, runtime::Value data)
    : runtime::Event(std::move(type), false, false), _data(std::move(data)) {}

CustomEvents::CustomEvents(std::string type, std::shared_ptr<runtime::EventDispatcher> object)
    : runtime::Event(std::move(type), false, false), _dataObject(std::move(object)) {}

std::unique_ptr<runtime::Event> CustomEvents::clone() const {
    auto copy = std::make_unique<CustomEvents>(*this);
    // The copy constructor also takes over dispatch progress, which a fresh event must not have.
    copy->resetDispatchState();
    return copy;
}

std::string CustomEvents::toString() const {
    return formatToString("CustomEvents", {{"_data", _data.toString()}});
}

}  // namespace engine
