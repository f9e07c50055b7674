#pragma once
// Managers that do nothing: they stand in when the real ones fail to start, so game states,
// pauses and requests never meet a missing manager. An adapter cannot register with them.
#include "hostapi/IInterstitialAdManager.h"
#include "hostapi/IRewardAdManager.h"

namespace ads {

class NullInterstitialAdManager : public hostapi::IInterstitialAdManager {
  public:
    void showAd(const std::string&, bool) override {}
    void receiveGameState(const std::string&) override {}
    void gameEnd() override {}
    void includeAdProvider(std::shared_ptr<hostapi::IAdProvider>) override;
    void showBackupAd() override {}
};

class NullRewardAdManager : public hostapi::IRewardAdManager {
  public:
    void pause() override {}
    void resume() override {}
    bool isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                  const std::string&) override {
        return false;
    }
    bool isRewardedVideoAvailableFiltered(const std::string&, const std::string&) override {
        return false;
    }
    void requestRewardedVideo() override {}
    void requestRewardedVideoFiltered(const std::string&, const std::string&) override {}
    void supplyRewardUI(ShowRewardUI) override {}
    void listenForCurrencyEvent(CurrencyListener) override {}
    void customOptIn(bool) override {}
    void customOptInFiltered(bool, const std::string&) override {}
    void showCurrencyOffer() override {}
    void includeAdProvider(std::shared_ptr<hostapi::IAdProvider>) override;
};

}  // namespace ads
