#pragma once
// A game opened in the player: the stand-in launcher and host on the stage, the game module
// loading, the app's deactivate and activate passed on as the host's pausing and resuming
// notices, and the app's exit once the game has quit.
#include <memory>
#include <string_view>

#include "player/GameStage.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Loop.h"

namespace player {

class GameSession {
  public:
    // Null (logged) when the bridge does not start or the game is unknown.
    static std::unique_ptr<GameSession> open(const std::shared_ptr<runtime::Stage>& stage,
                                             std::string_view game);
    explicit GameSession(std::shared_ptr<runtime::Stage> stage);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    GameStage& games() { return games_; }

  private:
    static constexpr double kResumeDelayMs = 250;

    GameStage games_;
    bool active_ = true;  // the app starts active
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    runtime::ListenerId deactivate_ = 0;
    runtime::ListenerId activate_ = 0;
    runtime::Loop::Handle pendingResume_ = 0;  // the delayed resume after an activation
};

}  // namespace player
