/*
 * Runs rewarded video in two stages. The constructor starts the SDK, reads the sub-settings and
 * asks for the advertising id; the id's arrival forms the user id, starts rewarded video, and only
 * then attaches the event handler and registers the adapter. From there SDK events keep the ready
 * flag, which both the availability query and the show call read, and turn credits and closings
 * into video results.
 */
#include "ads/adapters/SupersonicAd.h"

#include <cstdlib>

#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "services/TrackingManager.h"

namespace ads {

using hostbase::textDebug;
using services::TrackingManager;

SupersonicAd::SupersonicAd() : AdNetworkAdapter("supersonic", "ssa", Registers::Reward) {
    textDebug("Creating Supersonic Manager");
    startSdk("initialize");
    const auto sub = [](const char* name) {
        return hostbase::ALSettings::getSubSetting("ssa", name).value_or("");
    };
    applicationKey_ = sub("applicationKey");
    currencyCount_ = sub("currencyCount");
    currencyType_ = sub("currencyType");
    textDebug("Supersonic Manager(" + maskedKey(applicationKey_) + ") - get the Ad Id");
    // The callback holds a plain pointer to this adapter, so the adapter must still exist when the
    // id arrives.
    advertisingId_.request([this](const std::string& id) { onAdvertisingId(id); });
}

void SupersonicAd::onAdvertisingId(const std::string& advertisingId) {
    // Only the first id counts; a repeated answer would otherwise start rewarded video and
    // register the adapter a second time.
    if (initialized_) return;
    initialized_ = true;
    textDebug(AdvertisingId::usable(advertisingId) ? "Supersonic Manager - using Id from Google"
                                                   : "Supersonic Manager - hacking Id");
    userId_ = AdvertisingId::userIdFor(advertisingId);
    textDebug("Supersonic Init - " + maskedKey(applicationKey_) + " / " + userId_);
    (void)sdk_.tryCall("initRewardedVideo",
                       {runtime::Value(applicationKey_), runtime::Value(userId_)});
    onSdkEvents([this](const runtime::StatusEvent& e) { onSdkEvent(e); });
    setSupportsRewardedVideo(true);
    // The qualified call is needed because this class overrides registerWithManagers with an empty
    // body, so an unqualified call would register nothing.
    AdNetworkAdapter::registerWithManagers();
}

void SupersonicAd::onSdkEvent(const runtime::StatusEvent& e) {
    const auto& code = e.code();
    if (code == "onRVInitSuccess") {
        // The level holds the number of offers as text; atoi gives 0 for text that is not a
        // number, which counts as no offers.
        const int units = std::atoi(e.level().c_str());
        rewardReady_ = units > 0;
        if (rewardReady_) {
            trackAndWrite("onOffersAvailable-" + networkName);
            textDebug("offerCount-" + std::to_string(units));
        } else {
            trackAndWrite("onNoOffersAvailable-" + networkName);
        }
    } else if (code == "onRVInitFail") {
        trackAndWrite("onError-" + networkName);
        trackAndWrite("errorDetails-" + e.level());
        rewardReady_ = false;
    } else if (code == "onRVNoMoreOffers") {
        trackAndWrite("onNoOffersAvailable-" + networkName);
        rewardReady_ = false;
    } else if (code == "onRVAdCredited") {
        TrackingManager::trackCustomEvent("rewardComplete-" + networkName);
        textDebug("rewardComplete-" + networkName + " (" + e.level() + ")");
        reportVideoResult(true);
        // Remembers that the reward was already reported, so the closing event that follows does
        // not report a failure for the same video.
        bCompleted_ = true;
    } else if (code == "onRVDidClose") {
        // A close after a credit only clears the flag for the next video; a close without one
        // means the reward was not earned.
        if (bCompleted_) {
            bCompleted_ = false;
            return;
        }
        trackAndWrite("rewardFail-" + networkName);
        reportVideoResult(false);
    }
}

void SupersonicAd::showRewardedVideo() {
    if (!rewardReady_) {
        trackAndWrite("showAttemptFail-" + networkName);
        return;
    }
    TrackingManager::trackCustomEvent("showingRewardVideo-" + networkName);
    (void)sdk_.tryCall("showRewardedVideo");
}

}  // namespace ads
