#pragma once
// The events that the bridge raises on its instance.
#include <memory>
#include <string>

#include "runtime/events/Event.h"

namespace bridge {

class QVGameEvent : public runtime::Event {
  public:
    static constexpr const char* CONTAINER_READY = "qvwContainerReady";
    static constexpr const char* GAME_PAUSING = "qvwGamePausing";
    static constexpr const char* GAME_RESUMED = "qvwGameResumed";
    static constexpr const char* GAME_QUITTING = "qvwGameQuitting";
    static constexpr const char* MORE_GAMES_SHOWING = "qvwMoreGamesShowing";
    static constexpr const char* MORE_GAMES_DISMISSED = "qvwMoreGamesDismissed";
    static constexpr const char* SETTING_PLATFORM = "qvwSetPlatform";
    static constexpr const char* USER_PRESSED_BACK_BUTTON = "qvUserPressedBackButton";
    static constexpr const char* PROFILE_CHANGED = "qvProfileChanged";
    static constexpr const char* SCORE_SUBMIT_SUCCESS = "qvScoreSubmitSuccess";
    static constexpr const char* SCORE_SUBMIT_FAILED = "qvScoreSubmitFailed";

    explicit QVGameEvent(std::string type, bool bubbles = false, bool cancelable = false);

    // Never set by the bridge; listeners read the platform from the class's statics.
    std::string platform;

    // Same type and flags; the platform field is not carried over.
    std::unique_ptr<runtime::Event> clone() const override;
    std::string toString() const override;
};

}  // namespace bridge
