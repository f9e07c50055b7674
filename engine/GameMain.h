#pragma once
// The root of a game module. Once on the stage it names the game's save, listens to the
// host's pause, resume and quitting notices through the bridge, makes the game's controller and
// opens the main menu. Each game's Main supplies its controller.
//
// Under the pack launcher a game uses the launcher's bridge client. Hosted on its own (the
// host's multi-game picker starts it) there is none: the game makes its own under its own
// game id, declares itself ready, and asks the host to quit when the player quits.
#include <memory>
#include <string>

#include "bridge/ListenerContainer.h"
#include "runtime/display/Sprite.h"

namespace bridge {
class QVGameAPI;
}

namespace engine {

class BaseController;

class GameMain : public runtime::Sprite {
  public:
    GameMain();
    ~GameMain() override;

    // The module's root (null when none is alive).
    static GameMain* instance() { return _instance; }

    // A new controller and its main menu.
    void saveStartGame();
    // Called last by the quit; nothing is left to do.
    virtual void destroy() {}

    // Takes its listeners off the bridge (the quit does it).
    void releaseBridgeListeners();
    bool listensToBridge() const { return _pausing != nullptr; }
    // True when this game made the bridge client itself (hosted without the launcher).
    bool ownsBridge() const { return _ownsBridge; }
    // The bridge game id of a game hosted on its own: "com.quillvane." and its name in lower
    // case.
    static std::string ownGameId();

    const std::shared_ptr<BaseController>& controller() const { return _controller; }

    // The host's notices.
    void onGamePausing();
    void onGameResumed();
    void onGameQuitting();

  protected:
    virtual std::shared_ptr<BaseController> makeController() = 0;

  private:
    void onAddedToStage();

    static GameMain* _instance;
    std::shared_ptr<BaseController> _controller;
    runtime::ListenerId _addedListener = 0;
    std::weak_ptr<bridge::QVGameAPI> _bridge;
    bridge::ListenerRef _pausing;
    bridge::ListenerRef _resumed;
    bridge::ListenerRef _quitting;
    bool _ownsBridge = false;
};

// A game's root: the GameMain that makes the game's own controller.
template <class ControllerT>
class GameRoot : public GameMain {
  protected:
    std::shared_ptr<BaseController> makeController() override {
        return std::make_shared<ControllerT>();
    }
};

}  // namespace engine
