#pragma once
// The connector-mode rewarded-video manager: sets the connector's three rewarded kinds up from
// the sub-settings of `vyk`, keeps their readiness from its status events, shows a kind's video
// or hands over to the game's own opt-in, and passes results to the game as container
// messages. It also carries the connector-only services: the native advert, the connector's
// more-games screen, game-screen reports, the currency offer and the MediaBrix zone change.
//
// The host's calls carry no null text: an empty filter name is taken as none.
#include <memory>
#include <optional>
#include <string>

#include "ads/InterstitialAdManagerKestrom.h"
#include "ads/Kestrom.h"
#include "ads/KestromEvent.h"
#include "hostapi/IRewardAdManager.h"
#include "runtime/events/EventDispatcher.h"

namespace runtime {
class Stage;
}

namespace ads {

class RewardAdManagerKestrom : public hostapi::IRewardAdManager {
  public:
    using Text = Kestrom::Text;
    using GameNotifier = InterstitialAdManagerKestrom::GameNotifier;

    static constexpr const char* REWARD_VIDEO_STANDARD = "standard";
    static constexpr const char* REWARD_VIDEO_ACHIEVEMENT = "achievement";
    static constexpr const char* REWARD_VIDEO_HELP = "help";

    // Runs the rewarded set-up; the interstitial manager's handlers take the connector's
    // interstitial events.
    RewardAdManagerKestrom(std::shared_ptr<InterstitialAdManagerKestrom> interstitialAdManager,
                           GameNotifier notifyGame);

    bool isRewardedVideoAvailable(const std::string& vType, const std::string& vTitle,
                                  const std::string& bOffer,
                                  const std::string& bConfirmation) override;
    bool isRewardedVideoAvailableFiltered(const std::string& vType,
                                          const std::string& filterName) override;
    void pause() override {}
    void resume() override {}
    void requestRewardedVideo() override;
    void requestRewardedVideoFiltered(const std::string& vType,
                                      const std::string& vFilter) override;
    void supplyRewardUI(ShowRewardUI showFunction) override;
    void listenForCurrencyEvent(CurrencyListener cFunction) override;
    void customOptIn(bool optIn) override;
    void customOptInFiltered(bool optIn, const std::string& vFilter) override;
    void includeAdProvider(std::shared_ptr<hostapi::IAdProvider>) override {}
    void videoSuccess() {}
    void videoFail() {}
    void showCurrencyOffer() override;

    void showNativeAd(int xPos, int yPos, runtime::Stage& stage);
    void showNativeOverlayAd(double xPos1, double yPos1, double xPos2, double yPos2,
                             bool bShowDebug, bool bUsePromoImage);
    void showNextNativeAd();
    void removeNativeAd();
    void showMoreGames();
    void reportGameState(const std::string& state);
    void changeMediabrixZone(const std::string& placement, const std::string& rewardTitle,
                             const std::string& rewardText, bool useCustomUI,
                             const std::string& zone);
    void registerForNotifications();

    // The sub-settings of `vyk` (customUI, includeSuccess, successFilter, ...).
    static std::optional<std::string> connectorSetting(const std::string& name);

  private:
    enum class Kind { Success, Helper, Neutral };
    // The filter names one request passes: network name, own-interface query, show, and the
    // network name of its analytics events.
    struct RequestFilters {
        Text name, gui, show, analytics;
    };

    static std::optional<Kind> kindOf(const std::string& vType);
    void setUp();
    void listen(const char* type, void (RewardAdManagerKestrom::*handler)(const KestromEvent&));
    bool ready(Kind kind, const Text& filter) const;
    void request(const std::string& vType, bool filtered, const Text& filter);
    Text networkName(Kind kind, const Text& filter);
    bool providesGUI(Kind kind, const Text& filter);
    void show(Kind kind, const Text& filter);
    void notify(const std::string& message);
    void dismissed(const char* text);
    void failed(const char* text);
    void granted(const char* text);

    void onSuccessReady(const KestromEvent&) { readyReward = true; }
    void onSuccessUnavailable(const KestromEvent&) { readyReward = false; }
    void onSuccessDismissed(const KestromEvent&) { dismissed("rewardDismissed-kestrom-achieve"); }
    void onSuccessFailed(const KestromEvent&) { failed("rewardFail-kestrom-achieve"); }
    void onSuccessGranted(const KestromEvent&) { granted("rewardComplete-kestrom-achieve"); }
    void onHelperReady(const KestromEvent&) { readyHelp = true; }
    void onHelperUnavailable(const KestromEvent&) { readyHelp = false; }
    void onHelperDismissed(const KestromEvent&) { dismissed("rewardDismissed-kestrom-help"); }
    void onHelperFailed(const KestromEvent&) { failed("rewardFail-kestrom-help"); }
    void onHelperGranted(const KestromEvent&) { granted("rewardComplete-kestrom-helper"); }
    void onNeutralReady(const KestromEvent& e);
    void onNeutralUnavailable(const KestromEvent& e);
    void onNeutralDismissed(const KestromEvent&) { dismissed("rewardDismissed-kestrom-standard"); }
    void onNeutralFailed(const KestromEvent&) { failed("rewardFail-kestrom-standard"); }
    void onNeutralGranted(const KestromEvent&) { granted("rewardComplete-kestrom-standard"); }
    void onCurrencyGranted(const KestromEvent& e);

    Kestrom& kestrom_;
    std::shared_ptr<InterstitialAdManagerKestrom> interstitialAdManager_;
    GameNotifier notifyGame_;
    std::shared_ptr<runtime::EventDispatcher> eventDispatcher;
    bool readyReward = false;
    bool readyHelp = false;
    bool readyStandard = false;
    bool readyStandard2 = false;
    ShowRewardUI customUIFunction;
    CurrencyListener currencyFunction;
    std::string currentVideoType;
    std::string currentVideoTitle;
    Text currentProvider = std::string();
    bool rewardGranted = false;
};

}  // namespace ads
