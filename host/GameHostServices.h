#pragma once
// The host services offered to hosted games: game states and their fan-out, interstitials,
// game services, the desktop test messages that stand in for them, config variables, file
// paths, installed packages, coins, game data, rewarded video, sharing, local notifications
// and analytics events. The game host owns one; modules reach it by name through the
// direct-call table (DirectCallTable.h), the host's own code through services() of the game
// host.
//
// The method names are the direct calls' own, as games call them; so are gameServicesAPI,
// checkForPackages and dsoReady.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostapi/IGameServicesAPI.h"
#include "hostapi/IRewardAdManager.h"
#include "runtime/core/Value.h"

namespace ads {
class RewardAdManagerKestrom;
}

namespace runtime {
class BitmapData;
}

namespace host {

class GameWrapper;

class GameHostServices {
  public:
    using Callback = std::function<void(const std::string& reply)>;
    // Takes the parsed reply or the error record as it is.
    using ValueCallback = std::function<void(const runtime::Value& reply)>;
    // The rewards programme's more-games page.
    static constexpr const char* kRewardsMoreGamesAddress =
        "https://rewards.quillvane.example/moregames/";

    // Borrows the game host for its log, its store context and its app controller.
    explicit GameHostServices(const GameWrapper& host);
    explicit GameHostServices(const GameWrapper&&) = delete;
    GameHostServices(const GameHostServices&) = delete;
    GameHostServices& operator=(const GameHostServices&) = delete;

    // The connector's rewarded manager in connector mode; null otherwise.
    static ads::RewardAdManagerKestrom* connector();

    void scheduleLocalNotification(double seconds, const std::string& title,
                                   const std::string& message);
    void reportGameState(const std::string& state);
    std::string getDeviceId() const;
    bool usingGameServices() const { return gameServicesAPI != nullptr; }
    std::string getGameServicesName() const;
    void displayScoreboard(const std::string& id);
    void hideScoreboard();
    void submitScore(const std::string& id, double score, const std::string& extra);
    void showAchievements();
    void grantAchievement(const std::string& id);
    bool hasAchievement(const std::string& id) const;
    void showAdvertisement(const std::string& location = "", const std::string& extra = "");
    void chartBoostShowInterstitial(const std::string& location = "");
    std::string getFilePath(const std::string& name) const;
    std::optional<std::string> getConfigVariable(const std::string& name) const;
    bool isPackageInstalled(const std::string& id);
    void shareImage(const runtime::BitmapData& picture, const std::string& title,
                    const std::string& message);
    void shareText(const std::string& title, const std::string& message);
    void addFakePackageId(const std::string& id) { internalPackageIds_.push_back(id); }
    void showMoreCoinlarkGames();
    void coinsInit(const std::string& appId, int gameId);
    bool coinsGetLoggedIn() const;
    std::string coinsGetUsername() const;
    void coinsGrant(const std::string& currency, int amount, const std::string& reason,
                    const std::string& trigger, Callback onSuccess = nullptr,
                    Callback onFailure = nullptr);
    void coinsSpend(const std::string& currency, int amount, const std::string& reason,
                    const std::string& trigger, Callback onSuccess = nullptr,
                    Callback onFailure = nullptr);
    void gamedataSubscribeEmail(const std::string& email, const std::string& name = "",
                                ValueCallback onSuccess = nullptr,
                                ValueCallback onFailure = nullptr);
    void gamedataLogStat(int stat, const std::string& data = "", ValueCallback onSuccess = nullptr,
                         ValueCallback onFailure = nullptr);
    // Rewarded video: each goes to the global rewarded manager.
    void requestRewardedVideoFiltered(const std::string& videoType,
                                      const std::string& filterName = "");
    bool isRewardedVideoAvailableFiltered(const std::string& videoType,
                                          const std::string& filterName = "");
    void customOptInFiltered(bool optIn, const std::string& filterName = "");
    void changeMediabrixZone(const std::string& placement, const std::string& rewardTitle,
                             const std::string& rewardText, bool useCustomUI,
                             const std::string& zone);
    void listenForCurrencyEvent(hostapi::IRewardAdManager::CurrencyListener listener);
    void showCurrencyOffer();
    void requestRewardedVideo();
    bool isRewardedVideoAvailable(const std::string& videoType = "replace",
                                  const std::string& title = "replace",
                                  const std::string& bonusOffer = "replace",
                                  const std::string& bonusConfirmation = "replace");
    void supplyRewardUI(hostapi::IRewardAdManager::ShowRewardUI show);
    void customOptIn(bool optIn);
    void logEvent(const std::string& event, const runtime::Value& parameters);

    // The start-up's notices of the synced device store.
    void onDSOReady();
    void onDSOFailed();
    bool dsoReady() const { return dsoReady_; }
    bool dsoFailed() const { return dsoFailed_; }

    std::shared_ptr<hostapi::IGameServicesAPI> gameServicesAPI;
    // The next installed-package query reads the list afresh.
    bool checkForPackages = true;

  private:
    bool desktop() const;
    void testMessage(const std::string& text);
    void writeLog(const std::string& message, int level = 0) const;

    const GameWrapper& host_;
    // Ids added by addFakePackageId; an empty list means nothing is installed.
    std::vector<std::string> internalPackageIds_;
    std::vector<std::string> installedPackages_;
    bool usingInternalPackages_ = false;
    std::string coinsAppId_;
    int coinsGameId_ = 0;
    bool dsoReady_ = false;
    bool dsoFailed_ = false;
};

}  // namespace host
