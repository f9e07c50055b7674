#pragma once
// Which container message raises which event; every other message is dropped.
#include <optional>
#include <string_view>

namespace bridge {

// The event type raised for a container message, or nothing for a message outside the table.
std::optional<std::string_view> eventTypeForMessage(std::string_view messageType);

}  // namespace bridge
