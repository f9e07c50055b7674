#pragma once
// What the overlays and advertising use of the game host: container messages to the hosted
// game and another app's store page. The host supplies it at start-up (hostbase/GameHost.h).
#include <string>

namespace hostapi {

class IGameHost {
  public:
    virtual ~IGameHost() = default;
    // One container message to the hosted game; nothing while no game module is connected.
    virtual void notifyGame(const std::string& message) = 0;
    // Opens that app's store page the store context's way, through its link handler.
    virtual void onOpenAppPurchasePage(const std::string& packageId) = 0;
};

}  // namespace hostapi
