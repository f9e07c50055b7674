#pragma once
// What the player opens: the pack launcher module under the stand-in host (the category
// screen, from which the games start), or one game directly under the stand-in launcher and
// host. The app's deactivate and activate go to it as the host's pausing and resuming
// notices; a game opened directly exits the app when it quits.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "player/GameStage.h"
#include "player/PackStage.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Loop.h"

namespace player {

class GameSession {
  public:
    // A level to open straight away: play mode, search type and difficulty by name.
    struct LevelChoice {
        std::string mode;
        std::string search;
        std::string difficulty;
        int scene = 0;  // a scene's art number: that scene of the game's catalogue instead
    };

    // One game directly. Null (logged) when the bridge does not start or the game is unknown.
    // With a level choice the game opens its test level (or the chosen scene) instead of
    // staying on its menu; a choice the game refuses (a scene it does not have, a search type
    // it has no items for) is logged and exits the app with code 1.
    static std::unique_ptr<GameSession> open(const std::shared_ptr<runtime::Stage>& stage,
                                             std::string_view game,
                                             std::optional<LevelChoice> level = std::nullopt);
    // The pack launcher module (it shows on a later turn).
    static std::unique_ptr<GameSession> openPack(const std::shared_ptr<runtime::Stage>& stage);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The one that is open; the other is null.
    GameStage* games() { return games_.get(); }
    PackStage* pack() { return pack_.get(); }
    StandInHost& host() { return games_ ? games_->host() : pack_->host(); }

  private:
    static constexpr double kResumeDelayMs = 250;

    GameSession(std::unique_ptr<GameStage> games, std::unique_ptr<PackStage> pack);
    void pauseGame();
    void resumeGame();

    std::unique_ptr<GameStage> games_;
    std::unique_ptr<PackStage> pack_;
    bool active_ = true;  // the app starts active
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    runtime::ListenerId deactivate_ = 0;
    runtime::ListenerId activate_ = 0;
    runtime::Loop::Handle pendingResume_ = 0;  // the delayed resume after an activation
};

}  // namespace player
