#pragma once
// The own-mode interstitial manager: the gating of each request (skip count, the game
// services' veto, the rating prompt, the newsletter at the 8th counted request, the synced
// store's ads-off key), then a network chosen by the server's weights, with backups when the
// chosen one fails. The backup chain runs nested inside the adapters' showAd calls; nothing
// is held across an adapter call but the request's own state.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/NetworkWeightBag.h"
#include "hostapi/IGameServicesAPI.h"
#include "hostapi/IInterstitialAdManager.h"
#include "hostbase/NativeExtension.h"
#include "services/WebCalls.h"

namespace ads {

class InterstitialAdManager : public hostapi::IInterstitialAdManager {
  public:
    using Provider = std::shared_ptr<hostapi::IAdProvider>;
    using RandomSource = std::function<double()>;  // uniform in [0, 1)

    // What the manager asks of the host; unset parts answer "none" and false.
    struct Hooks {
        std::function<std::shared_ptr<hostapi::IGameServicesAPI>()> gameServices;
        std::function<bool()> useRatingPrompt;
        // Default: the newsletter sign-up's own offer.
        std::function<bool()> showEmailSignUpAd;
    };
    static void setHooks(Hooks hooks);
    // Tests: a seeded source; empty restores the run's own.
    static void setRandomSource(RandomSource random);
    static constexpr int kMaxBackups = 5;
    static constexpr int kNewsletterRequest = 8;

    InterstitialAdManager();  // throws when the store context does not exist yet
    ~InterstitialAdManager() override;

    void showAd(const std::string& location, bool forcedView = false) override;
    void receiveGameState(const std::string& gameState) override;
    void gameEnd() override {}
    void includeAdProvider(Provider adProvider) override;
    void showBackupAd() override;

    Provider getMoreGamesProvider();
    bool isSupportsMoreGames();
    void showMoreGames();

    // The weights reply (also what the request's answer goes to).
    void readWeights(const std::string& text);

    const std::string& networkMode() const { return networkMode_; }
    bool weightsReady() const { return weightsReady_; }
    double adSkipCount() const { return adSkipCount_; }
    int adCount() const { return adCount_; }
    const std::vector<Provider>& adProviders() const { return adProviders_; }
    const Provider& currentNetwork() const { return currentNetwork_; }
    const std::string& weightsAddress() const { return weightsAddress_; }
    const std::optional<NetworkWeightBag>& packageBag() const { return privateWeights_; }
    const std::optional<NetworkWeightBag>& defaultBag() const { return defaultWeights_; }

  private:
    bool gated(bool forcedView);
    std::string selectNetwork();
    Provider getNetworkByName(const std::string& name);
    bool hasAdapterNamed(const std::string& name) const;
    static double random();

    std::string networkMode_ = "admob";
    bool weightsReady_ = false;
    std::optional<NetworkWeightBag> privateWeights_;
    std::optional<NetworkWeightBag> defaultWeights_;
    std::vector<Provider> adProviders_;
    Provider defaultProvider_;
    double adSkipCount_ = 0;
    int adCount_ = 0;
    std::vector<std::string> autoStates_;
    bool hasAutoStates_ = false;

    bool requested_ = false;  // a request has begun in this run
    std::string lastLocation_;
    std::vector<std::string> failedNetworks_;
    int backupCount_ = 0;
    Provider currentNetwork_;

    std::string weightsAddress_;
    hostbase::NativeExtension ratingPrompt_{"com.quillvane.ratebox", "RateBox"};
    services::WebCalls calls_;
};

}  // namespace ads
