/*
 * Translates a container message name into the event type to raise, by exact comparison against a
 * fixed table.
 */
#include "bridge/ContainerMessages.h"

#include <array>
#include <utility>

#include "bridge/QVGameEvent.h"
#include "protocol/BridgeProtocol.h"

namespace bridge {

std::optional<std::string_view> eventTypeForMessage(std::string_view messageType) {
    // The array size must equal the number of rows: a row too many fails to compile, and a missing
    // row leaves an empty pair that an empty message type would match.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> table{{
        {protocol::CMD_SET_PLATFORM, QVGameEvent::SETTING_PLATFORM},
        {protocol::CONTAINER_PROFILE_CHANGED, QVGameEvent::PROFILE_CHANGED},
        {protocol::CONTAINER_BACK_BUTTON_PRESSED, QVGameEvent::USER_PRESSED_BACK_BUTTON},
        {protocol::CONTAINER_GAME_PAUSING, QVGameEvent::GAME_PAUSING},
        {protocol::CONTAINER_GAME_RESUMED, QVGameEvent::GAME_RESUMED},
        {protocol::CONTAINER_MORE_GAMES_SHOWING, QVGameEvent::MORE_GAMES_SHOWING},
        {protocol::CONTAINER_MORE_GAMES_DISMISSED, QVGameEvent::MORE_GAMES_DISMISSED},
        {protocol::CONTAINER_GAME_QUITTING, QVGameEvent::GAME_QUITTING},
    }};
    for (const auto& [message, event] : table) {
        if (message == messageType) return event;
    }
    return std::nullopt;
}

}  // namespace bridge
