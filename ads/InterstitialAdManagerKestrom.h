#pragma once
// The connector-mode interstitial manager: every request goes to the connector, with no
// gating; game states and the game-end call do nothing; adapters are ignored.
#include "ads/NullAdManagers.h"

namespace ads {

class InterstitialAdManagerKestrom : public NullInterstitialAdManager {
  public:
    InterstitialAdManagerKestrom();
    void showAd(const std::string& location, bool forced = false) override;
    void includeAdProvider(std::shared_ptr<hostapi::IAdProvider>) override {}
};

}  // namespace ads
