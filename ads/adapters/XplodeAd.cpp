/*
 * Presents two kinds of promotion through one SDK call, whose argument picks the interstitial or
 * the more-games screen. The constructor starts the SDK with the handle and secret from the
 * settings. The event handler only logs the start, so nothing here reacts to a show that fails.
 */
#include "ads/adapters/XplodeAd.h"

#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"

namespace ads {

using hostbase::textDebug;

XplodeAd::XplodeAd() : AdNetworkAdapter("xplode", "xpl", Registers::Interstitial) {
    // A missing sub-setting becomes an empty string, and init is still called with it.
    const auto handle = hostbase::ALSettings::getSubSetting("xpl", "appHandle").value_or("");
    const auto secret = hostbase::ALSettings::getSubSetting("xpl", "appSecret").value_or("");
    textDebug("Starting Xplode instance with appHandle:" + handle);
    startSdk("init", {runtime::Value(handle), runtime::Value(secret)});
    onSdkEvents([](const runtime::StatusEvent& e) {
        if (e.code() == "didStart") textDebug("Xplode is init complete.");
    });
}

// Unlike the other adapters' showAd, this one does not call the base class's version first.
void XplodeAd::showAd(const std::string& location) {
    textDebug("Xplode showAd location:" + location);
    (void)sdk_.tryCall("presentPromotion", {runtime::Value("intersitial")});
}

bool XplodeAd::isSupportsMoreGames() {
    textDebug("Xplode supports more games.");
    return true;
}

void XplodeAd::showMoreGames() {
    textDebug("Xplode presents more games.");
    (void)sdk_.tryCall("presentPromotion", {runtime::Value("moregames")});
}

}  // namespace ads
