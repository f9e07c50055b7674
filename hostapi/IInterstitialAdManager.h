#pragma once
// The interstitial manager as the host reaches it (QVGameWrapper::interstitialAdManager).
#include <memory>
#include <string>

#include "hostapi/IAdProvider.h"

namespace hostapi {

class IInterstitialAdManager {
  public:
    virtual ~IInterstitialAdManager() = default;

    // One request for an advert at that location; the manager may skip it by its own rules.
    virtual void showAd(const std::string& location, bool forced = false) = 0;
    virtual void receiveGameState(const std::string& state) = 0;
    virtual void gameEnd() = 0;
    virtual void includeAdProvider(std::shared_ptr<IAdProvider> provider) = 0;
    // The adapter asked last could not show its interstitial.
    virtual void showBackupAd() = 0;
};

}  // namespace hostapi
