/*
 * Shows interstitials by loading one at each request, and turns to the backup when the SDK reports
 * that no ad was received. The status handler is installed whether or not the SDK says it is
 * supported, so a failure event can hand over in both cases.
 */
#include "ads/adapters/AdMobAd.h"

#include "hostbase/settings/DebugConsole.h"
#include "services/TrackingManager.h"

namespace ads {

using hostbase::textDebug;

AdMobAd::AdMobAd() : AdNetworkAdapter("admob", "adm", Registers::Interstitial) {
    adUnitId_ = setting().value_or("");
    // No answer, or one that is not a boolean, counts as unsupported, and initialize is then left
    // out.
    const auto supported = sdk_.tryCall("isSupported");
    if (supported && supported->isBool() && supported->toBool()) {
        startSdk("initialize", {runtime::Value(adUnitId_)});
        textDebug("admob v4.3.0 Initialized!");
        textDebug("with id:" + adUnitId_);
    } else {
        textDebug("admob is not supported.");
    }
    onSdkEvents([this](const runtime::StatusEvent& e) {
        const auto& code = e.code();
        if (code == "FAILED_TO_RECEIVE_AD") {
            textDebug("ERROR receiving ad, reason: '" + e.level() + "'");
            // Two events go out: the first counts all failures of this network, the second splits
            // them by reason, the level being added after a further "-".
            services::TrackingManager::trackCustomEvent("adFailed-" + networkName);
            services::TrackingManager::trackCustomEvent("adFailed-" + networkName + "-" +
                                                        e.level());
            showBackupAd();
        } else if (code == "RECEIVED_AD") {
            textDebug("Received ad.");
        } else if (code == "SCREEN_PRESENTED") {
            textDebug("Screen Presented.");
        } else if (code == "SCREEN_DISMISSED") {
            textDebug("Screen Dismissed.");
        } else if (code == "LEAVE_APPLICATION") {
            textDebug("Leave Application.");
        }
    });
}

void AdMobAd::showAd(const std::string&) {
    textDebug("Calling admob intersitial.");
    // Shown as soon as it has loaded.
    (void)sdk_.tryCall("loadInterstitial", {runtime::Value(adUnitId_), runtime::Value(true)});
}

}  // namespace ads
