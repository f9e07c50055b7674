#pragma once
// The player's stand-in for the pack launcher and its host: a launcher root on the stage that
// creates the bridge with the pack's game id, takes part in the container-ready handshake
// (both halves), and loads one game module at a time into a class space under its own. The
// game's root goes on top of the launcher root; when it leaves the stage the module is
// unloaded on the next turn.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "player/StandInHost.h"
#include "runtime/core/Value.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/module/Loader.h"

namespace player {

class GameStage {
  public:
    static constexpr const char* kPackGameId = "com.quillvane.corvale";

    explicit GameStage(std::shared_ptr<runtime::Stage> stage);
    ~GameStage();
    GameStage(const GameStage&) = delete;
    GameStage& operator=(const GameStage&) = delete;

    // The packaged module file of a game ("velmora" -> "games/velmora.so"); nullopt otherwise.
    static std::optional<std::string> moduleFile(std::string_view game);

    // The launcher root, the bridge and the handshake. False (logged) when the bridge fails.
    bool start();

    // Loads a game by name or a module by file name; the game starts on a later turn.
    bool loadGame(std::string_view game);
    void loadModule(const std::string& fileName);

    // The host's notices, passed to the running module.
    void pauseGame();
    void resumeGame();
    // At exit: the quitting notice, the bridge's release, the module unloaded.
    void shutdown();

    StandInHost& host() { return host_; }
    const std::shared_ptr<runtime::Sprite>& launcherRoot() const { return root_; }
    std::shared_ptr<runtime::DisplayObject> gameRoot() const;
    bool moduleLoaded() const;
    const std::shared_ptr<runtime::Loader>& loader() const { return loader_; }

    // Calls a static method of a class in the running game's class space; nullopt (logged) when
    // the game has no such class or the call fails.
    std::optional<runtime::Value> callGameStatic(std::string_view className,
                                                 std::string_view method,
                                                 const runtime::ValueList& args);

    // Once the game's root is on the stage and its code has started.
    std::function<void()> onGameStarted;
    // After the game quit and its module was unloaded.
    std::function<void()> onGameQuit;
    // A module that did not load.
    std::function<void(const std::string&)> onLoadError;

  private:
    void onModuleLoaded();
    void onGameRemoved();

    std::shared_ptr<runtime::Stage> stage_;
    std::shared_ptr<runtime::Sprite> root_;
    StandInHost host_;
    std::shared_ptr<runtime::Loader> loader_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    runtime::ListenerId removedListener_ = 0;
    std::weak_ptr<runtime::DisplayObject> gameRoot_;
    bool containerReady_ = false;
    bool registered_ = false;
};

}  // namespace player
