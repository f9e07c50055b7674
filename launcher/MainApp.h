#pragma once
// The launcher module's root. Once on the stage it creates the bridge with the pack's game
// id, listens for the handshake and the host's pausing, resuming and quitting notices, and
// declares itself ready; when the handshake completes it shows the category screen. Game
// roots become its children, above the category screen.
#include <memory>

#include "bridge/ListenerContainer.h"
#include "runtime/display/Sprite.h"

namespace bridge {
class QVGameAPI;
}

namespace launcher {

class MenuScene;

class MainApp : public runtime::Sprite {
  public:
    static constexpr const char* kGameId = "com.quillvane.corvale";

    MainApp();
    ~MainApp() override;

    static MainApp* instance() { return _instance; }
    static MainApp* getInstance() { return _instance; }

    // The category screen; null until the handshake has completed.
    const std::shared_ptr<MenuScene>& menu() const { return _menu; }

  private:
    void onAddedToStage();
    void onContainerReady();

    static MainApp* _instance;
    std::shared_ptr<MenuScene> _menu;
    runtime::ListenerId _added = 0;
    std::weak_ptr<bridge::QVGameAPI> _api;
    bridge::ListenerRef _ready;
};

}  // namespace launcher
