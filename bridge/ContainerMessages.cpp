#include "bridge/ContainerMessages.h"

#include <array>
#include <utility>

#include "bridge/QVGameEvent.h"

namespace bridge {

std::optional<std::string_view> eventTypeForMessage(std::string_view messageType) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> table{{
        {"qvSetPlatform", QVGameEvent::SETTING_PLATFORM},
        {"qvProfileChanged", QVGameEvent::PROFILE_CHANGED},
        {"qvUserPressedBackButton", QVGameEvent::USER_PRESSED_BACK_BUTTON},
        {"qvwGamePausing", QVGameEvent::GAME_PAUSING},
        {"qvwGameResumed", QVGameEvent::GAME_RESUMED},
        {"qvwMoreGamesShowing", QVGameEvent::MORE_GAMES_SHOWING},
        {"qvwMoreGamesDismissed", QVGameEvent::MORE_GAMES_DISMISSED},
        {"qvwGameQuitting", QVGameEvent::GAME_QUITTING},
    }};
    for (const auto& [message, event] : table) {
        if (message == messageType) return event;
    }
    return std::nullopt;
}

}  // namespace bridge
