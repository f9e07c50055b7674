#pragma once
// The game host as the overlays and advertising reach it: the game host of the run's app
// controller, once there is one.
#include "hostapi/IGameHost.h"

namespace host {

class GameHostLink : public hostapi::IGameHost {
  public:
    void notifyGame(const std::string& message) override;
    void onOpenAppPurchasePage(const std::string& packageId) override;
};

}  // namespace host
