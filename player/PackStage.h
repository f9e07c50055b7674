#pragma once
// The player as the host of the pack launcher: it loads the launcher module into a new class
// space, puts its root on the stage, finds the bridge class by its full name in the module's
// class space and does the host's half of the container-ready handshake through the stand-in
// host. It creates nothing of the bridge itself: the launcher does, and its games share it.
#include <functional>
#include <memory>
#include <string>

#include "player/StandInHost.h"
#include "runtime/display/Stage.h"
#include "runtime/module/Loader.h"

namespace player {

class PackStage {
  public:
    static constexpr const char* kLauncherFile = "launcher.so";

    explicit PackStage(std::shared_ptr<runtime::Stage> stage);
    ~PackStage();
    PackStage(const PackStage&) = delete;
    PackStage& operator=(const PackStage&) = delete;

    // Starts loading the launcher; it shows on a later turn of the loop.
    void start(const std::string& fileName = kLauncherFile);

    // The host's notices, passed to the launcher and its running game.
    void pauseGame();
    void resumeGame();
    // At exit: the quitting notice, the bridge's release, the launcher unloaded.
    void shutdown();

    StandInHost& host() { return host_; }
    std::shared_ptr<runtime::DisplayObject> launcherRoot() const;
    const std::shared_ptr<runtime::Loader>& loader() const { return loader_; }

    // A launcher that did not load.
    std::function<void(const std::string&)> onLoadError;

  private:
    void onLoaded();

    std::shared_ptr<runtime::Stage> stage_;
    StandInHost host_;
    std::shared_ptr<runtime::Loader> loader_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace player
