#pragma once
// The host's side of the game bridge as the player plays it: it reaches the bridge class by
// name only, writes its statics, completes the container-ready handshake, answers the direct
// calls that games make, records the commands it receives and sends container messages.
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Value.h"
#include "runtime/module/ClassInfo.h"

namespace player {

struct HostCommand {
    std::string command;
    std::string gameId;
    runtime::ValueList args;
};

class StandInHost {
  public:
    StandInHost();
    ~StandInHost();
    StandInHost(const StandInHost&) = delete;
    StandInHost& operator=(const StandInHost&) = delete;

    // At a module's load: statics, config flags, the host's half of the handshake, the platform.
    void attach(std::shared_ptr<runtime::ClassInfo> apiClass);
    // One container message ("qvwGamePausing", ...); nothing when no class is attached.
    void notifyGame(const std::string& type);
    // "qvwGameQuitting", then the bridge's release; the class is let go.
    void detach();

    std::string platformName = "desktop";
    std::vector<HostCommand> commands;
    std::vector<std::string> gameStates;   // reportGameState, in order
    std::vector<std::string> logLines;     // the texts of "qvLog"
    std::vector<std::string> adLocations;  // showAdvertisement

  private:
    runtime::Value commandCallback();
    runtime::Value hostObject();
    void onGameApiEvent(const HostCommand& command);

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<runtime::ClassInfo> apiClass_;
};

}  // namespace player
