/*
 * Creates and loads one interstitial at construction, then lets the SDK's isReady answer decide at
 * each request between presenting it and calling the backup. The load has to follow
 * createInterstitial, which makes the unit. The SDK's events are only logged and steer nothing.
 */
#include "ads/adapters/AppSponsorAd.h"

#include "hostbase/settings/DebugConsole.h"

namespace ads {

using hostbase::textDebug;

AppSponsorAd::AppSponsorAd() : AdNetworkAdapter("appsponsor", "aps", Registers::Interstitial) {
    const std::string zone = setting().value_or("");
    textDebug("Starting AppSponsor Instance. ZoneID:" + zone);
    startSdk("createInterstitial", {runtime::Value(zone)});
    textDebug("AppSponsor : Intersitial Unit Created");
    startSdk("load");
    textDebug("AppSponsor Preload Started");
    onSdkEvents([](const runtime::StatusEvent& e) {
        static constexpr const char* kEvents[] = {
            "AppSponsorEvent.AD_CACHED", "AppSponsorEvent.AD_WILLAPPEAR",
            "AppSponsorEvent.AD_WILLDISAPPEAR", "AppSponsorEvent.LOAD_FAILED",
            "AppSponsorEvent.AD_REWARD_END"};
        for (const char* type : kEvents)
            if (e.code() == type) textDebug("AppSponsor Ad status:" + e.code());
    });
    textDebug("AppSponsor Events setup");
}

void AppSponsorAd::showAd(const std::string& location) {
    textDebug("AppSponsor trying to show an ad");
    // A missing or non-boolean answer counts as not ready, and the request then goes to the backup
    // without passing through the base's showAd.
    const auto ready = sdk_.tryCall("isReady");
    if (ready && ready->isBool() && ready->toBool()) {
        textDebug("AppSponsor Ad.showAd isReady");
        AdNetworkBase::showAd(location);
        (void)sdk_.tryCall("presentAd");
        return;
    }
    textDebug("AppSponsor: Its not ready.  Showing a backup.");
    showBackupAd();
}

}  // namespace ads
