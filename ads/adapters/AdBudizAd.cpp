/*
 * Passes each interstitial request to the SDK and answers its didFailToShowAd event with
 * showBackupAd. The event handler is installed before the first SDK call, so that an event raised
 * while the SDK starts already finds it.
 */
#include "ads/adapters/AdBudizAd.h"

#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"

namespace ads {

using hostbase::textDebug;

AdBudizAd::AdBudizAd() : AdNetworkAdapter("adbudiz", "adb", Registers::Interstitial) {
    onSdkEvents([](const runtime::StatusEvent& e) {
        if (e.code() != "didFailToShowAd") return;
        textDebug("Adbuddiz Failed:" + e.level());
        showBackupAd();
    });
    startSdk("cacheAds");
    const std::string key = "air." + hostbase::ALSettings::applicationId;
    startSdk("setAndroidPublisherKey", {runtime::Value(key)});
    textDebug("Creating Adbuddiz Manager with key:" + maskedKey(key));
}

void AdBudizAd::showAd(const std::string& location) {
    AdNetworkBase::showAd(location);
    textDebug("Showing Adbuddiz Ad");
    (void)sdk_.tryCall("showAd");
}

}  // namespace ads
