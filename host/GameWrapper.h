#pragma once
// The game host, as far as start-up needs it: the game services it passes game states to and
// the synced store's first answer. Hosting a module comes with the app controllers.
#include <memory>

#include "hostapi/IGameServicesAPI.h"

namespace host {

class GameWrapper {
  public:
    std::shared_ptr<hostapi::IGameServicesAPI> gameServicesAPI;

    void onDSOReady() { dsoReady_ = true; }
    void onDSOFailed() { dsoFailed_ = true; }
    bool dsoReady() const { return dsoReady_; }
    bool dsoFailed() const { return dsoFailed_; }

  private:
    bool dsoReady_ = false;
    bool dsoFailed_ = false;
};

}  // namespace host
