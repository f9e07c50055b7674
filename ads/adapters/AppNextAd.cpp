/*
 * Starts the SDK with the placement id, an empty text if the setting is missing, and asks for a
 * popup at each request; no SDK event is handled here.
 */
#include "ads/adapters/AppNextAd.h"

#include "hostbase/settings/DebugConsole.h"

namespace ads {

using hostbase::textDebug;

AppNextAd::AppNextAd() : AdNetworkAdapter("appnext", "apn", Registers::Interstitial) {
    textDebug("Starting AppNext Instance");
    startSdk("init", {runtime::Value(setting().value_or(""))});
    startSdk("setEmailOffer", {runtime::Value(false)});
}

void AppNextAd::showAd(const std::string& location) {
    AdNetworkBase::showAd(location);
    textDebug("Showing AppNext Ad");
    (void)sdk_.tryCall("showPopup");
}

}  // namespace ads
