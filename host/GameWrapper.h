#pragma once
// The game host: the host's end of the game bridge and the owner of the one module that runs
// at a time. It shows the splash, loads the module into a class space of its own, lays it out,
// writes the bridge's statics, completes the container-ready handshake, sends container
// messages, reports errors that escape the module and unloads it again. Its public operations
// are the direct calls that games make by name (wrapperAPI of the bridge).
//
// Names fixed by the bridge protocol (gameLoader, apiProxy, gameURL, showingSplash, the message
// constants) are kept as they are; the constants' texts are the protocol's own.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/ApiProxy.h"
#include "host/LocalLoader.h"
#include "host/Signaller.h"
#include "hostapi/IGameServicesAPI.h"
#include "hostapi/IRewardAdManager.h"
#include "hostbase/context/AppContext.h"
#include "protocol/BridgeProtocol.h"
#include "runtime/core/Value.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Loop.h"

namespace ads {
class InGameAd;
class RewardAdManagerKestrom;
}  // namespace ads

namespace runtime {
class BitmapData;
}

namespace host {

using hostbase::AppContext;

class AppController;

class GameWrapper : public std::enable_shared_from_this<GameWrapper> {
  public:
    static constexpr double SPLASH_DURATION = 3000;
    static constexpr const char* SPLASH_URL = "qvSplashAnim.dat";
    static constexpr const char* GAME_URL = "launcher.so";
    static constexpr const char* API_CLASS_NAME = protocol::QVGAMEAPI_CLASS_NAME;
    // The GPU 2D framework a module may be built on.
    static constexpr const char* GPU_LAYER_CLASS_NAME = "com.quillvane.gpu2d.Stage2D";

    static constexpr const char* CONTAINER_GAME_PAUSING = protocol::CONTAINER_GAME_PAUSING;
    static constexpr const char* CONTAINER_GAME_RESUMED = protocol::CONTAINER_GAME_RESUMED;
    static constexpr const char* CONTAINER_MORE_GAMES_SHOWING =
        protocol::CONTAINER_MORE_GAMES_SHOWING;
    static constexpr const char* CONTAINER_MORE_GAMES_DISMISSED =
        protocol::CONTAINER_MORE_GAMES_DISMISSED;
    static constexpr const char* CONTAINER_GAME_QUITTING = protocol::CONTAINER_GAME_QUITTING;
    static constexpr const char* CONTAINER_BACK_BUTTON_PRESSED =
        protocol::CONTAINER_BACK_BUTTON_PRESSED;
    static constexpr const char* CMD_SET_PLATFORM = protocol::CMD_SET_PLATFORM;
    static constexpr const char* CMD_PAUSE_GAME = protocol::CMD_PAUSE_GAME;
    static constexpr const char* CMD_RESUME_GAME = protocol::CMD_RESUME_GAME;
    static constexpr const char* CMD_SHOW_MORE_GAMES = protocol::CMD_SHOW_MORE_GAMES;
    static constexpr const char* CMD_GAME_READY = protocol::CMD_GAME_READY;
    static constexpr const char* CMD_QUIT_GAME = protocol::CMD_QUIT_GAME;
    static constexpr const char* CMD_RECEIVE_STAT = protocol::CMD_RECEIVE_STAT;
    static constexpr const char* CMD_LOG = protocol::CMD_LOG;
    static constexpr const char* CMD_SHOW_LEADERBOARD = protocol::CMD_SHOW_LEADERBOARD;
    static constexpr const char* CMD_CHANGE_PROFILE = protocol::CMD_CHANGE_PROFILE;
    static constexpr const char* CMD_SHOW_AD = protocol::CMD_SHOW_AD;
    static constexpr const char* CMD_SHOW_AD_OVERLAY = protocol::CMD_SHOW_AD_OVERLAY;
    static constexpr const char* CMD_REMOVE_AD = protocol::CMD_REMOVE_AD;
    static constexpr const char* CMD_SHOW_NEXT_AD = protocol::CMD_SHOW_NEXT_AD;
    static constexpr const char* CMD_OPEN_APP_PURCHASE_PAGE = protocol::CMD_OPEN_APP_PURCHASE_PAGE;
    // Banner requests bring an interstitial only when more than this has passed since the last.
    static constexpr double BANNER_INTERSTITIAL_GAP_MS = 45000;
    static constexpr const char* CMD_REWARD_VIDEO_COMPLETE = protocol::CMD_REWARD_VIDEO_COMPLETE;
    static constexpr const char* CMD_REWARD_VIDEO_FAIL = protocol::CMD_REWARD_VIDEO_FAIL;
    static constexpr const char* CMD_REWARD_VIDEO_DISMISSED = protocol::CMD_REWARD_VIDEO_DISMISSED;
    static constexpr const char* CMD_INTERSTITIAL_DISMISSED = protocol::CMD_INTERSTITIAL_DISMISSED;
    static constexpr const char* CMD_INTERSTITIAL_FAILED = protocol::CMD_INTERSTITIAL_FAILED;
    static constexpr const char* CMD_SCORE_SUBMIT_SUCCESS = protocol::CMD_SCORE_SUBMIT_SUCCESS;
    static constexpr const char* CMD_SCORE_SUBMIT_FAILED = protocol::CMD_SCORE_SUBMIT_FAILED;

    using LogFunction = std::function<void(const std::string& message, int level)>;
    using Callback = std::function<void(const std::string& reply)>;
    // The rewards programme's more-games page.
    static constexpr const char* kRewardsMoreGamesAddress =
        "https://rewards.quillvane.example/moregames/";

    GameWrapper(std::shared_ptr<runtime::Stage> stage, runtime::Rectangle screenRect,
                std::shared_ptr<AppContext> context, AppController* aController);
    ~GameWrapper();
    GameWrapper(const GameWrapper&) = delete;
    GameWrapper& operator=(const GameWrapper&) = delete;

    void loadGame(const std::string& url);
    void notifyGame(const std::string& type);
    void shutdownGame();
    // Throws std::runtime_error("apiProxy is null") when no module is hosted.
    void sendPlatformToGame(std::shared_ptr<AppContext> context);

    // Counts one event of the rating prompt, when the start-up created one.
    static void countRatingEvent();

    // The bridge's command callback: acts on a command and passes it on to the controller.
    void onGameApiEvent(const std::string& command, const std::string& gameId,
                        const runtime::ValueList& args);

    // Opens another app's store page (also the overlays' open-app action).
    void onOpenAppPurchasePage(const std::string& packageName);
    // Letters, digits, ".", "_" and "-" only: what may be pasted into a store link.
    static bool isPackageId(const std::string& text);

    // Direct calls (their table for the bridge is hostObject()).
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
                                Callback onSuccess = nullptr, Callback onFailure = nullptr);
    void gamedataLogStat(int stat, const std::string& data = "", Callback onSuccess = nullptr,
                         Callback onFailure = nullptr);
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

    void onDSOReady();
    void onDSOFailed();
    bool dsoReady() const { return dsoReady_; }
    bool dsoFailed() const { return dsoFailed_; }

    // Setting `bgc` as a colour: decimal, or hexadecimal after "0x"; black when absent or
    // unreadable.
    static std::uint32_t splashBackgroundColour();

    // The host log (level 2: an error line).
    void writeLog(const std::string& message, int level = 0) const;

    std::weak_ptr<runtime::Stage> stage;
    std::shared_ptr<LocalLoader> gameLoader;
    std::shared_ptr<ApiProxy> apiProxy;
    std::optional<std::string> gameURL;
    bool showingSplash = false;
    Signaller signaller;
    std::shared_ptr<hostapi::IGameServicesAPI> gameServicesAPI;
    LogFunction log;
    // The next installed-package query reads the list afresh.
    bool checkForPackages = true;
    // The house-advert banner of the last "qvShowAd", if any.
    std::unique_ptr<ads::InGameAd> inGameAd;
    // Milliseconds since the app started at the last banner-driven interstitial.
    double lastAdShown = -50000;

    const std::shared_ptr<AppContext>& context() const { return context_; }
    const std::shared_ptr<runtime::Loader>& splashLoader() const { return splash_; }
    const std::shared_ptr<runtime::Shape>& splashBackground() const { return splashBg_; }
    bool splashWaiting() const { return splashTimer_ != 0; }
    // The object the bridge calls by name.
    runtime::Value hostObject();

  private:
    void showSplash();
    void onSplashLoaded();
    void onSplashComplete();
    void removeSplash();
    void loadModule(const std::string& url = GAME_URL);
    void layoutModule(runtime::Stage& s);
    void onGameLoaded();
    void onLoadError(const std::string& text);
    void onUncaughtError(runtime::Event& event);
    static ads::RewardAdManagerKestrom* connector();
    bool desktop() const { return context_ && context_->getPlatformName() == "desktop"; }
    void testMessage(const std::string& text);
    void unloadFailedModule();
    void showBanner(int x, int y);
    void dropBanner();

    std::shared_ptr<AppContext> context_;
    runtime::Rectangle screenRect_;
    AppController* appController_;
    // Ids added by addFakePackageId; an empty list means nothing is installed.
    std::vector<std::string> internalPackageIds_;
    std::vector<std::string> installedPackages_;
    bool usingInternalPackages_ = false;
    std::string coinsAppId_;
    int coinsGameId_ = 0;
    std::shared_ptr<runtime::Loader> splash_;
    std::shared_ptr<runtime::Shape> splashBg_;
    runtime::Loop::Handle splashTimer_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool dsoReady_ = false;
    bool dsoFailed_ = false;
};

}  // namespace host
