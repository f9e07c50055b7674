/*
 * Shows an interstitial in two steps: showAd only asks the SDK whether one is available, and the
 * status handler shows it or turns to the backup when the answer arrives. Two flags link the
 * steps: one tells that the session has started, the other that an ad was asked for.
 */
#include "ads/adapters/FuseBoxAd.h"

#include "hostbase/settings/DebugConsole.h"
#include "hostbase/settings/SettingText.h"

namespace ads {

using hostbase::textDebug;

FuseBoxAd::FuseBoxAd() : AdNetworkAdapter("fusebox", "fus", Registers::Interstitial) {
    const std::string key = setting().value_or("");
    startSdk("startSession", {runtime::Value(key)});
    textDebug("Fusebox created with key:" + maskedKey(key));
    onSdkEvents([this](const runtime::StatusEvent& e) {
        const auto& code = e.code();
        if (code == "SessionStartReceived") {
            textDebug("Fuxebox session start. Setting isReady to true.");
            isReady_ = true;
        } else if (code == "AppConfigurationReceived") {
            textDebug("Fusebox App Configuration Received");
        } else if (code == "DidCloseInterstitial") {
            textDebug("Fusebox did close intersitial");
        } else if (code == "AdAvailabilityRequestError") {
            textDebug("Fusebox Ad error");
        } else if (code == "AdAvailabilityRequestAdAvialable") {
            textDebug("Fusebox Ad Available");
        } else if (code == "AdAvailabilityRequestAdNotAvialable") {
            textDebug("Fusebox not available");
            pendingCheck();
        } else if (code == "LOGGING") {
            textDebug("Fusebox log:" + e.level());
        } else if (code == "AdAvailabilityResponse") {
            // The answer to checkAdAvailable: "<available>,<error code>".
            const auto parts = hostbase::splitText(e.level(), ',');
            // "1,0" or a lone "true" shows the ad, as a missing error counts as "0"; "true,3" goes
            // to pendingCheck.
            const bool available = parts[0] == "true" || parts[0] == "1";
            const std::string error = parts.size() > 1 ? parts[1] : "0";
            if (available && error == "0") {
                textDebug("Fusebox is availble, showing it.");
                // The base's showAd runs here, once an ad is known to be available, and gets a
                // fixed text because the request's location is not kept.
                AdNetworkBase::showAd("fuseCallBack");
                (void)sdk_.tryCall("showAd");
                return;
            }
            textDebug("Fusebox is not available. Error:" + error);
            pendingCheck();
        } else if (code == "AdDisplayCompleted") {
            textDebug("Fusebox completed.");
        }
    });
}

void FuseBoxAd::showAd(const std::string&) {
    // Until the session has started the SDK is not asked, and the backup comes at once.
    if (!isReady_) {
        textDebug("Fusebox, hasn't been initialized yet. Showing backup ad.");
        showBackupAd();
        return;
    }
    // Set before the call, so that an answer raised during it already finds the request.
    adRequested_ = true;
    textDebug("Fuse, showAd(), checking if one is available.");
    (void)sdk_.tryCall("checkAdAvailable");
}

void FuseBoxAd::pendingCheck() {
    textDebug("Fusebox, check calling backup.");
    if (!adRequested_) {
        textDebug("Fusebox, An ad was not requested so we don't to a backup");
        return;
    }
    // Cleared before the backup, so two negative events for one request bring only one backup ad.
    adRequested_ = false;
    textDebug("Fusebox, calling backup ad.");
    showBackupAd();
}

}  // namespace ads
