/*
 * Starts the SDK with the configured key, then shows interstitials without looking at the result
 * of the call. A failed show comes back as an SDK event, and that event is what starts the backup.
 */
#include "ads/adapters/HeyzapAd.h"

#include "hostbase/settings/DebugConsole.h"

namespace ads {

using hostbase::textDebug;

HeyzapAd::HeyzapAd() : AdNetworkAdapter("heyzap", "zap", Registers::Interstitial) {
    const std::string key = setting().value_or("");
    textDebug("Trying to start Heyzap instance with publisherKey:" + maskedKey(key));
    startSdk("start", {runtime::Value(key)});
    textDebug("Heyzap Instance created succesfully");
    textDebug("Setting up Heyzap Events");
    onSdkEvents([](const runtime::StatusEvent& e) {
        if (e.code() == "failed") {
            textDebug("Heyzap Ad Failed");
            // Only "failed" hands over; "fetch_failed" is merely logged. The handler captures
            // nothing, so it does not depend on the adapter's lifetime.
            showBackupAd();
        } else if (e.code() == "fetch_failed") {
            textDebug("Heyzap Fetch Failed");
        }
    });
}

void HeyzapAd::showAd(const std::string& location) {
    textDebug("Heyzap showAd()");
    (void)sdk_.tryCall("showInterstitial");
    textDebug("Heyzap showAd() completed");
    AdNetworkBase::showAd(location);
}

}  // namespace ads
