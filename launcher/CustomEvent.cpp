/*
 * Carries a payload of any copyable type; clone copies it, so shared pointers in a payload still
 * point to the same objects.
 */
#include "launcher/CustomEvent.h"

namespace launcher {

CustomEvent::CustomEvent(std::string type, std::any payload)
    : Event(std::move(type)), data(std::move(payload)) {}

std::unique_ptr<runtime::Event> CustomEvent::clone() const {
    return std::make_unique<CustomEvent>(type(), data);
}

}  // namespace launcher
