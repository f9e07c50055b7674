#pragma once
// The connector-mode interstitial manager: every request goes to the connector at once, with
// no gating and no network choice; game states and the game-end call do nothing; adapters are
// ignored. The connector's interstitial results reach the game as container messages.
#include <functional>
#include <memory>
#include <string>

#include "hostapi/IInterstitialAdManager.h"
#include "runtime/events/Event.h"

namespace ads {

class Kestrom;

class InterstitialAdManagerKestrom : public hostapi::IInterstitialAdManager {
  public:
    // Sends a container message to the hosted game (the host decides what happens when none is).
    using GameNotifier = std::function<void(const std::string&)>;

    explicit InterstitialAdManagerKestrom(GameNotifier notifyGame = {});

    void showAd(const std::string& location, bool forced = false) override;
    void receiveGameState(const std::string&) override {}
    void gameEnd() override {}
    void includeAdProvider(std::shared_ptr<hostapi::IAdProvider>) override {}
    void showBackupAd() {}

    // Bound by the connector-mode rewarded manager to the connector's interstitial events.
    void onInterstitialAdsAvailable(runtime::Event&) {}
    void onInterstitialAdDismissed(runtime::Event&);
    void onInterstitialAdFailed(runtime::Event&);

  private:
    Kestrom& kestrom_;
    GameNotifier notifyGame_;
};

}  // namespace ads
