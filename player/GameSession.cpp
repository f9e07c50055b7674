#include "player/GameSession.h"

#include "runtime/app/NativeApplication.h"
#include "runtime/core/Log.h"
#include "runtime/time/Loop.h"

namespace player {

std::unique_ptr<GameSession> GameSession::open(const std::shared_ptr<runtime::Stage>& stage,
                                               std::string_view game) {
    auto session = std::make_unique<GameSession>(stage);
    if (!session->games_.start() || !session->games_.loadGame(game)) return nullptr;
    return session;
}

GameSession::GameSession(std::shared_ptr<runtime::Stage> stage) : games_(std::move(stage)) {
    const auto app = runtime::NativeApplication::instance();
    // Pausing when the app goes inactive while active; resuming only when it comes back, not
    // at the window's first focus (a resume then would restart the music from its start).
    // Going inactive again before the delayed resume cancels it: the game is still paused.
    deactivate_ = app->addEventListener("deactivate", [this](runtime::Event&) {
        if (!active_) return;
        active_ = false;
        if (pendingResume_ != 0) {
            const bool cancelled = runtime::Loop::current().cancel(pendingResume_);
            pendingResume_ = 0;
            if (cancelled) return;
        }
        games_.pauseGame();
    });
    std::weak_ptr<bool> alive = alive_;
    activate_ = app->addEventListener("activate", [this, alive](runtime::Event&) {
        if (active_) return;
        active_ = true;
        pendingResume_ = runtime::Loop::current().callLater(kResumeDelayMs, [this, alive] {
            if (alive.expired()) return;
            pendingResume_ = 0;
            games_.resumeGame();
        });
    });
    // The single-game host exits once its game has quit.
    games_.onGameQuit = [] {
        runtime::logInfo("player", "the game has quit");
        runtime::NativeApplication::instance()->exit(0);
    };
    games_.onLoadError = [](const std::string&) {
        runtime::NativeApplication::instance()->exit(1);
    };
}

GameSession::~GameSession() {
    if (pendingResume_ != 0 && runtime::Loop::available())
        static_cast<void>(runtime::Loop::current().cancel(pendingResume_));
    const auto app = runtime::NativeApplication::instance();
    (void)app->removeEventListener(deactivate_);
    (void)app->removeEventListener(activate_);
}

}  // namespace player
