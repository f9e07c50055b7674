/*
 * Ties a game to its host. When the root reaches the stage it hooks the pause, resume and quitting
 * notices onto the bridge, then makes the controller and opens the menu; if the bridge setup
 * throws a standard exception, that is logged and the menu still opens. The notices then act on
 * the shared countdown, the sounds and the controller's pending save.
 */
#include "engine/GameMain.h"

#include <cctype>
#include <exception>
#include <string>

#include "bridge/QVGameAPIStatics.h"
#include "bridge/QVGameEvent.h"
#include "engine/core/Constants.h"
#include "engine/core/DifficultLevel.h"
#include "engine/core/Sounds.h"
#include "engine/flow/BaseController.h"
#include "engine/level/TimeManager.h"
#include "engine/save/SaveData.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"

namespace engine {

namespace {

// CASUAL's timer is left alone by pause and resume, and the null check covers a notice that
// arrives while no timer exists.
bool countdownHeld() {
    return Constants::timer && Constants::difficultLevel != DifficultLevel::CASUAL;
}

}  // namespace

GameMain* GameMain::_instance = nullptr;

std::string GameMain::ownGameId() {
    std::string id = "com.quillvane.";
    for (const char c : Constants::settings().gameName)
        id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return id;
}

GameMain::GameMain() {
    _instance = this;
    setName("Main");
    _addedListener = addEventListener(runtime::Event::ADDED_TO_STAGE,
                                      [this](runtime::Event&) { onAddedToStage(); });
}

GameMain::~GameMain() {
    releaseBridgeListeners();
    // A newer root may already have taken the pointer, so it is cleared only by its current
    // holder.
    if (_instance == this) _instance = nullptr;
}

void GameMain::onAddedToStage() {
    (void)removeEventListener(_addedListener);  // once: a second add finds it gone
    _addedListener = 0;
    // The save name comes first: a controller may read the save when it is made.
    SaveData::gameName = std::string(Constants::settings().gameName);
    // Weak references keep the listeners from holding this root alive and turn a notice after its
    // end into a no-op.
    std::weak_ptr<GameMain> self = sharedAs<GameMain>();
    _pausing = bridge::makeListener([self](runtime::Event&) {
        if (const auto main = self.lock()) main->onGamePausing();
    });
    _resumed = bridge::makeListener([self](runtime::Event&) {
        if (const auto main = self.lock()) main->onGameResumed();
    });
    _quitting = bridge::makeListener([self](runtime::Event&) {
        if (const auto main = self.lock()) main->onGameQuitting();
    });
    try {
        if (!bridge::statics::hasInstance()) {
            bridge::statics::create(stage()->sharedAs<runtime::DisplayObject>(), ownGameId());
            _ownsBridge = true;
        }
        bridge::statics::addEventListener(bridge::QVGameEvent::GAME_PAUSING, _pausing);
        bridge::statics::addEventListener(bridge::QVGameEvent::GAME_RESUMED, _resumed);
        bridge::statics::addEventListener(bridge::QVGameEvent::GAME_QUITTING, _quitting);
        _bridge = bridge::statics::getInstance();
        // Declared ready only once the listeners are on, so a notice that follows at once finds
        // them. A client that already existed is not declared ready here.
        if (_ownsBridge) bridge::statics::gameReady();
    } catch (const std::exception& e) {
        runtime::logError("Main", std::string("no pause and resume notices: ") + e.what());
        // Null listeners make listensToBridge() answer false after a failure.
        _pausing.reset();
        _resumed.reset();
        _quitting.reset();
    }
    saveStartGame();
}

void GameMain::saveStartGame() {
    _controller = makeController();
    _controller->startMenu();
}

void GameMain::releaseBridgeListeners() {
    // The client may already be gone; then just the local references are dropped. A second call,
    // such as the destructor's after a quit, finds nothing left to remove.
    if (const auto api = _bridge.lock()) {
        if (_pausing) api->removeEventListener(bridge::QVGameEvent::GAME_PAUSING, _pausing);
        if (_resumed) api->removeEventListener(bridge::QVGameEvent::GAME_RESUMED, _resumed);
        if (_quitting) api->removeEventListener(bridge::QVGameEvent::GAME_QUITTING, _quitting);
    }
    _bridge.reset();
    _pausing.reset();
    _resumed.reset();
    _quitting.reset();
}

void GameMain::onGamePausing() {
    if (countdownHeld()) Constants::timer->pauseTime();
    if (parent()) Sounds::stopSounds();
    // The app may not come back: progress that a failed save left unwritten goes now.
    if (_controller) _controller->saveIfDue();
}

void GameMain::onGameQuitting() {
    if (_controller) _controller->saveIfDue();
}

void GameMain::onGameResumed() {
    if (Constants::isSound && parent()) Sounds::playMusic(Sounds::MUSIC_RESUME_LOOPS);
    // The host's resume must not release a hold that something else placed: the countdown stays
    // paused while a tutorial tip is up or the controller still holds it.
    const bool heldByFlow = _controller && _controller->holdsCountdown();
    if (countdownHeld() && Constants::timer->isPause() && !Constants::isTutorial && !heldByFlow)
        Constants::timer->resumeTime();
}

}  // namespace engine
