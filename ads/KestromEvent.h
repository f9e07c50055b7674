/*
 * Defines the event that Kestrom::onStatus builds from a native status and hands to the event
 * dispatcher. Listeners register under one of the type strings and read the payload through
 * param(). The payload is set at construction and goes along with a clone.
 */
#pragma once
// A status event of the ad connector: its type is the native status code, `param` the level
// (a filter name for the neutral ready and unavailable events, an amount for a currency grant).
#include <memory>
#include <string>

#include "runtime/events/Event.h"

namespace ads {

// The type is a plain string, so a status code with no constant here is still forwarded.
class KestromEvent : public runtime::Event {
  public:
    // These strings must equal the native codes exactly; a changed one leaves its listeners
    // uncalled without any error.
    static constexpr const char* KESTROM_INTERSTITIAL_ADS_AVAILABLE = "onInterstitialAdsAvailable";
    static constexpr const char* KESTROM_INTERSTITIAL_AD_DISMISSED = "onInterstitialAdDismissed";
    static constexpr const char* KESTROM_INTERSTITIAL_AD_FAILED = "onInterstitialAdFailed";
    // Success, helper and neutral ads each have the same five types: ready, unavailable,
    // dismissed, failed and granted.
    static constexpr const char* KESTROM_SUCCESS_REWARDED_AD_READY = "onSuccessRewardedAdReady";
    static constexpr const char* KESTROM_SUCCESS_REWARDED_AD_UNAVAILABLE =
        "onSuccessRewardedAdUnavailable";
    static constexpr const char* KESTROM_SUCCESS_REWARDED_AD_DISMISSED =
        "onSuccessRewardedAdDismissed";
    static constexpr const char* KESTROM_SUCCESS_REWARDED_AD_FAILED = "onSuccessRewardedAdFailed";
    // A grant has its own type, so listening for the dismissal alone does not reveal it.
    static constexpr const char* KESTROM_SUCCESS_REWARD_GRANTED = "onSuccessRewardGranted";
    static constexpr const char* KESTROM_HELPER_REWARDED_AD_READY = "onHelperRewardedAdReady";
    static constexpr const char* KESTROM_HELPER_REWARDED_AD_UNAVAILABLE =
        "onHelperRewardedAdUnavailable";
    static constexpr const char* KESTROM_HELPER_REWARDED_AD_DISMISSED =
        "onHelperRewardedAdDismissed";
    static constexpr const char* KESTROM_HELPER_REWARDED_AD_FAILED = "onHelperRewardedAdFailed";
    static constexpr const char* KESTROM_HELPER_REWARD_GRANTED = "onHelperRewardGranted";
    static constexpr const char* KESTROM_NEUTRAL_REWARDED_AD_READY = "onNeutralRewardedAdReady";
    static constexpr const char* KESTROM_NEUTRAL_REWARDED_AD_UNAVAILABLE =
        "onNeutralRewardedAdUnavailable";
    static constexpr const char* KESTROM_NEUTRAL_REWARDED_AD_DISMISSED =
        "onNeutralRewardedAdDismissed";
    static constexpr const char* KESTROM_NEUTRAL_REWARDED_AD_FAILED = "onNeutralRewardedAdFailed";
    static constexpr const char* KESTROM_NEUTRAL_REWARD_GRANTED = "onNeutralRewardGranted";
    static constexpr const char* KESTROM_VIRTUAL_CURRENCY_GRANTED = "onVirtualCurrencyGranted";
    static constexpr const char* KESTROM_MULTIPLAYER_GAME_STARTED = "onMultiplayerGameStarted";
    static constexpr const char* KESTROM_MULTIPLAYER_GAME_ENDED = "onMultiplayerGameEnded";
    static constexpr const char* KESTROM_COMMAND_RESULT_RECEIVED = "onCommandResultReceived";
    static constexpr const char* KESTROM_SHOWMOREGAMES_DISMISSED = "onShowMoreGamesDismissed";

    // Kestrom relies on the defaults, so its forwarded events neither bubble nor can be cancelled.
    KestromEvent(std::string type, std::string param, bool bubbles = false,
                 bool cancelable = false);

    // The reference lasts only as long as the event; copy the text to keep it.
    const std::string& param() const { return param_; }
    std::unique_ptr<runtime::Event> clone() const override;
    std::string toString() const override;

  private:
    std::string param_;
};

}  // namespace ads
