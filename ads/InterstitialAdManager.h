#pragma once
// The own-mode interstitial manager. Needs the store context (the network-weights request
// carries its platform name). Without the weights server no network is chosen, so requests
// that pass the skip count show nothing.
#include <memory>
#include <string>
#include <vector>

#include "hostapi/IInterstitialAdManager.h"

namespace ads {

class InterstitialAdManager : public hostapi::IInterstitialAdManager {
  public:
    InterstitialAdManager();  // throws when the store context does not exist yet

    void showAd(const std::string& location, bool forced = false) override;
    void receiveGameState(const std::string& state) override;
    void gameEnd() override {}
    void includeAdProvider(std::shared_ptr<hostapi::IAdProvider> provider) override;

    int skipCount() const { return skipCount_; }
    const std::vector<std::shared_ptr<hostapi::IAdProvider>>& providers() const {
        return providers_;
    }
    const std::vector<std::string>& requests() const { return requests_; }

  private:
    int skipCount_ = 0;
    std::vector<std::string> autoStates_;
    std::vector<std::shared_ptr<hostapi::IAdProvider>> providers_;
    std::vector<std::string> requests_;  // locations asked for, skipped ones included
};

}  // namespace ads
