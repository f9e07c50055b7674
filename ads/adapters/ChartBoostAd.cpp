/*
 * Starts the SDK with two settings, each an empty text if missing, and passes on the location of
 * each request. A failed load comes back later as an event, which calls showBackupAd; other event
 * codes are ignored.
 */
#include "ads/adapters/ChartBoostAd.h"

#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"

namespace ads {

using hostbase::textDebug;

ChartBoostAd::ChartBoostAd() : AdNetworkAdapter("chartboost", "cbi", Registers::Interstitial) {
    textDebug("Starting to create chartboost manager.");
    startSdk("init", {runtime::Value(setting().value_or("")),
                      runtime::Value(hostbase::ALSettings::getSetting("cbs").value_or(""))});
    textDebug("ChartBoost Init Complete");
    onSdkEvents([](const runtime::StatusEvent& e) {
        if (e.code() == "didFailToLoadInterstitial") showBackupAd();
    });
}

void ChartBoostAd::showAd(const std::string& location) {
    textDebug("Showing ChartBoost Ad");
    AdNetworkBase::showAd(location);
    (void)sdk_.tryCall("showInterstitial", {runtime::Value(location)});
}

}  // namespace ads
