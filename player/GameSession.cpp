/*
 * Opens the pack launcher or a single game on a stage and turns the app's activate and deactivate
 * events into resume and pause notices for it. A factory builds the stage object, hooks its
 * callbacks to the app's exit, starts it and hands it to the private constructor, which subscribes
 * to the app. Going inactive pauses at once, while coming back resumes after kResumeDelayMs;
 * active_ and pendingResume_ together keep the notices paired.
 */
#include "player/GameSession.h"

#include <string>

#include "runtime/app/NativeApplication.h"
#include "runtime/core/Log.h"
#include "runtime/time/Loop.h"

namespace player {

namespace {

void exitApp(int code) {
    runtime::NativeApplication::instance()->exit(code);
}

std::string describe(const GameSession::LevelChoice& choice) {
    return (choice.scene > 0 ? "scene " + std::to_string(choice.scene)
                             : std::string("its test level")) +
           " (" + choice.mode + ", " + choice.search + ", " + choice.difficulty + ")";
}

}  // namespace

std::unique_ptr<GameSession> GameSession::open(const std::shared_ptr<runtime::Stage>& stage,
                                               std::string_view game,
                                               std::optional<LevelChoice> level) {
    auto games = std::make_unique<GameStage>(stage);
    if (level) {
        // The callback is stored in the very stage it points to, so the bare pointer stays valid,
        // even after the unique_ptr has moved into the session.
        GameStage* stagePtr = games.get();
        games->onGameStarted = [stagePtr, choice = *level, name = std::string(game)] {
            const auto opened =
                choice.scene > 0
                    ? stagePtr->callGameStatic("com.quillvane.engine.TestLevel", "openScene",
                                               {static_cast<double>(choice.scene), choice.mode,
                                                choice.search, choice.difficulty})
                    : stagePtr->callGameStatic("com.quillvane.engine.TestLevel", "open",
                                               {choice.mode, choice.search, choice.difficulty});
            // A scene or search type the game does not have: the game said why.
            if (opened && opened->toBool()) return;
            // Reached when the call returned false, and also when callGameStatic gave no value
            // because the class is missing or the method threw.
            runtime::logError("player", name + " cannot open " + describe(choice));
            exitApp(1);
        };
    }
    // The single-game host exits once its game has quit.
    games->onGameQuit = [] {
        runtime::logInfo("player", "the game has quit");
        exitApp(0);
    };
    games->onLoadError = [](const std::string&) { exitApp(1); };
    if (!games->start() || !games->loadGame(game)) return nullptr;
    return std::unique_ptr<GameSession>(new GameSession(std::move(games), nullptr));
}

std::unique_ptr<GameSession> GameSession::openPack(const std::shared_ptr<runtime::Stage>& stage) {
    auto pack = std::make_unique<PackStage>(stage);
    pack->onLoadError = [](const std::string&) { exitApp(1); };
    pack->start();
    return std::unique_ptr<GameSession>(new GameSession(nullptr, std::move(pack)));
}

GameSession::GameSession(std::unique_ptr<GameStage> games, std::unique_ptr<PackStage> pack)
    : games_(std::move(games)), pack_(std::move(pack)) {
    const auto app = runtime::NativeApplication::instance();
    // Pausing when the app goes inactive while active; resuming only when it comes back, not
    // at the window's first focus (a resume then would restart the music from its start).
    // Going inactive again before the delayed resume cancels it: the game is still paused.
    deactivate_ = app->addEventListener("deactivate", [this](runtime::Event&) {
        if (!active_) return;
        active_ = false;
        // For example, active again at 1000 ms makes the resume due at 1250; inactive at 1100
        // cancels it and sends nothing, so the game does not get two pauses in a row. If the
        // resume can no longer be cancelled, the pause goes out as usual.
        if (pendingResume_ != 0) {
            const bool cancelled = runtime::Loop::current().cancel(pendingResume_);
            pendingResume_ = 0;
            if (cancelled) return;
        }
        pauseGame();
    });
    std::weak_ptr<bool> alive = alive_;
    activate_ = app->addEventListener("activate", [this, alive](runtime::Event&) {
        if (active_) return;
        active_ = true;
        pendingResume_ = runtime::Loop::current().callLater(kResumeDelayMs, [this, alive] {
            if (alive.expired()) return;
            pendingResume_ = 0;
            resumeGame();
        });
    });
}

GameSession::~GameSession() {
    if (pendingResume_ != 0 && runtime::Loop::available())
        static_cast<void>(runtime::Loop::current().cancel(pendingResume_));
    // The deactivate listener holds a bare this, so both listeners are removed before the stages
    // they would call are destroyed.
    const auto app = runtime::NativeApplication::instance();
    (void)app->removeEventListener(deactivate_);
    (void)app->removeEventListener(activate_);
}

// The factories set exactly one of games_ and pack_, so a null games_ means that the pack is open.
void GameSession::pauseGame() {
    games_ ? games_->pauseGame() : pack_->pauseGame();
}

void GameSession::resumeGame() {
    games_ ? games_->resumeGame() : pack_->resumeGame();
}

}  // namespace player
