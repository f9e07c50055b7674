/*
 * Starts the SDK and shows its interstitials, with support decided once at construction. That
 * answer is kept in supported_ and gates both the start-up calls and registration. A show request
 * is settled at once from the SDK's returned text, so the SDK events serve only the debug log.
 */
#include "ads/adapters/GameHouseAd.h"

#include "hostbase/settings/DebugConsole.h"

namespace ads {

using hostbase::textDebug;

GameHouseAd::GameHouseAd() : AdNetworkAdapter("gamehouse", "gho", Registers::Interstitial) {
    // A failed call or an answer that is not a boolean counts as unsupported.
    const auto answer = sdk_.tryCall("isSupported");
    supported_ = answer && answer->isBool() && answer->toBool();
    if (!supported_) return;
    startSdk("create", {runtime::Value(setting().value_or(""))});
    onSdkEvents([](const runtime::StatusEvent& e) {
        static constexpr const char* kEvents[] = {"AD_RECEIVED", "AD_FAILED", "AD_OPENED",
                                                  "AD_CLOSED", "LEAVE_APPLICATION"};
        for (const char* type : kEvents)
            if (e.code() == type) textDebug("gamehouse onAdEvent:" + e.code());
    });
    startSdk("beginInterstitialRequests");
}

void GameHouseAd::registerWithManagers() {
    if (supported_) AdNetworkAdapter::registerWithManagers();
}

void GameHouseAd::showAd(const std::string& location) {
    AdNetworkBase::showAd(location);
    const auto answer = sdk_.tryCall("presentInterstitial", {runtime::Value("interstitial")});
    // A missing answer is treated as the text "Failed". Only the exact text "Presented" keeps the
    // request here; everything else goes on to the backup.
    const std::string result = answer ? answer->toString() : "Failed";
    textDebug("Show AdResult from gamehouse Adapter:" + result);
    if (result == "Presented") {
        textDebug("Ad displayed!");
        return;
    }
    textDebug("Ad failed for:" + networkName);
    showBackupAd();
}

}  // namespace ads
