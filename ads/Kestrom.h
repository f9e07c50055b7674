#pragma once
// The publisher's ad connector: one object per run that opens the connector's native
// extension, calls its functions by the names of these operations with their arguments in
// order, and re-dispatches its status events as KestromEvents on one event dispatcher.
// Without the extension every operation gives its empty value (null, false, 0) at once.
//
// Texts are optional: an absent text reaches the native side as null, never as "".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/Value.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/extensions/ExtensionContext.h"

namespace ads {

class Kestrom {
  public:
    using Text = std::optional<std::string>;

    static constexpr const char* kExtensionId = "com.vyk.kestrom";
    static constexpr const char* kSingletonError =
        "This is a singleton, use getInstance(), do not call the constructor directly.";

    static Kestrom& getInstance();
    // Tests and a new run: the next getInstance opens the connector again.
    static void resetInstance();

    // Only getInstance may create it: throws std::logic_error with kSingletonError otherwise.
    Kestrom();
    ~Kestrom();
    Kestrom(const Kestrom&) = delete;
    Kestrom& operator=(const Kestrom&) = delete;

    bool available() const { return context_ != nullptr; }
    // Receives every later status event; the connector only refers to it.
    void setEventDispatcher(std::shared_ptr<runtime::EventDispatcher> eventDispatcher);

    // Calls that the host makes.
    void showInterstitialAd();
    void filterSuccessAds(const Text& filterName, const Text& filterKeywords);
    void filterHelperAds(const Text& filterName, const Text& filterKeywords);
    void filterNeutralAds(const Text& filterName, const Text& filterKeywords);
    void setSuccessAdsAutoMode(const Text& strSuccessAchievement, const Text& strSuccessReward,
                               bool useGameGUI);
    void setHelperAdsAutoMode(const Text& strHelperCaption, const Text& strHelperEnticementText,
                              const Text& strHelperReward, const Text& strHelperButtonLabel,
                              bool useGameGUI);
    void setNeutralAdsAutoMode(const Text& strNeutralCaption, const Text& strNeutralBody,
                               bool useGameGUI);
    void rewardedAdSetupComplete();
    void setSuccessAdsVars(const Text& strNetwork, const Text& strJsonVars);
    void setHelperAdsVars(const Text& strNetwork, const Text& strJsonVars);
    Text getSuccessAdNetworkName(const Text& filterName);
    Text getHelperAdNetworkName(const Text& filterName);
    Text getNeutralAdNetworkName(const Text& filterName);
    bool doesSuccessAdProvideGUI(const Text& filterName);
    bool doesHelperAdProvideGUI(const Text& filterName);
    bool doesNeutralAdProvideGUI(const Text& filterName);
    void showSuccessAd(const Text& tag, const Text& filterName);
    void showHelperAd(const Text& tag, const Text& filterName);
    void showNeutralAd(const Text& tag, const Text& filterName);
    void reportAchievement(const Text& achievementName);
    void showMoreGames();
    void enterGameScreen(const Text& name, bool allowOverlays);
    void showAdOverlay(double x1, double y1, double x2, double y2, std::int32_t nAnimDuration,
                       bool bShowRectangle);
    void advanceAdOverlay();
    void hideAdOverlay(std::int32_t nAnimDuration);
    void reportGameEvent(const Text& eventName);
    void enableLocalNotificationWithDelay(const Text& title, const Text& message,
                                          std::int32_t delaySeconds);
    void enablePushNotifications();

    // Calls that the connector offers besides (some only on its newer native side).
    void setNeutralAdsVars(const Text& strNetwork, const Text& strJsonVars);
    void loadSuccessAd(const Text& strAchievement, const Text& strReward, bool useGameGUI);
    void loadHelperAd(const Text& strCaption, const Text& strEnticementText, const Text& strReward,
                      const Text& strButtonLabel, bool useGameGUI);
    void loadNeutralAd(const Text& strCaption, const Text& strBody, bool useGameGUI);
    Text getSuccessAdNetworkType(const Text& filterName);
    Text getSuccessAdNetworkTags(const Text& filterName);
    Text getHelperAdNetworkType(const Text& filterName);
    Text getHelperAdNetworkTags(const Text& filterName);
    Text getNeutralAdNetworkType(const Text& filterName);
    Text getNeutralAdNetworkTags(const Text& filterName);
    void promptIncentive(const Text& incentiveName, const Text& incentiveText);
    bool isIncentiveRewardGranted(const Text& incentiveName);
    void reportPurchase(const Text& productName, double productPrice);
    void reportAttribution(const Text& vendor, const Text& userType);
    void showNewsletter();
    void showActuallyFreeGames();
    void suspendAdsForHours(std::int32_t hours);
    void enableLocalNotification(const Text& message);
    void disableLocalNotification();
    bool arePushNotificationsAvailable();
    void setPushNotificationsChannel(const Text& channel);
    void disablePushNotifications();
    bool arePushNotificationsEnabled();
    void leaveGameScreen();
    void reportGameEventWithValue(const Text& eventName, const Text& valueName,
                                  std::int32_t valueData);
    void showMultiplayerWall();
    void updateMultiplayerScore(std::int32_t score);
    void completeMultiplayerGame(std::int32_t score);
    void cancelMultiplayerGame();
    bool isAdOverlayReady();
    bool isOfferwallReady();
    void showOfferwall();
    bool isSpecialOfferReady();
    void showSpecialOffer(const Text& grantedReward);
    void executeCommand(const Text& command, const Text& parameters);
    void logMessage(const Text& module, const Text& message);
    Text getMarket();
    Text getAppVersionName();
    std::int32_t getAppVersionCode();

    // How native answers are read.
    static Text readText(const runtime::Value& answer);        // absent: null
    static Text readTextOrNull(const runtime::Value& answer);  // a text, else null
    static bool readFlag(const runtime::Value& answer);
    static std::int32_t readInteger(const runtime::Value& answer);  // a 32-bit whole number, else 0
    static runtime::Value argument(const Text& text);               // null when absent

  private:
    // The native answer; undefined without the extension or when the call fails.
    runtime::Value invoke(std::string_view function, const runtime::ValueList& args = {});
    void onStatus(runtime::Event& event);

    std::shared_ptr<runtime::ExtensionContext> context_;
    std::weak_ptr<runtime::EventDispatcher> eventDispatcher_;
};

}  // namespace ads
