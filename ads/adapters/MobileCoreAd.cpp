/*
 * Drives an SDK that offers two things: an offer wall shown on request, and a Stickeez that
 * follows the game state. The constructor starts the SDK and then listens to its status events,
 * where a failed offer wall leads to the backup ad. The results of the show and hide calls are
 * ignored, so a failure is noticed only through those events.
 */
#include "ads/adapters/MobileCoreAd.h"

#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"

#ifndef QV_MOBILECORE_DEVELOPER_HASH
#define QV_MOBILECORE_DEVELOPER_HASH ""
#endif

namespace ads {

using hostbase::textDebug;

std::string MobileCoreAd::developerHash() {
    return QV_MOBILECORE_DEVELOPER_HASH;
}

MobileCoreAd::MobileCoreAd() : AdNetworkAdapter("mobilecore", "mco", Registers::Interstitial) {
    // Log level 0 (debug), ad units 10 (all of them).
    startSdk("init", {runtime::Value(developerHash()), runtime::Value(0), runtime::Value(10)});
    onSdkEvents([](const runtime::StatusEvent& e) {
        textDebug("Mobilecore Status:" + e.code());
        textDebug("Mobilecore Status:" + e.level());
        // The failure is told apart by the event's level, not its code.
        if (e.level() == "OFFERWALL_SHOW_ERROR") {
            textDebug("Mobilecore failed.  Showing backup.");
            showBackupAd();
        }
    });
}

void MobileCoreAd::showAd(const std::string& location) {
    AdNetworkBase::showAd(location);
    (void)sdk_.tryCall("showOfferWall");
}

void MobileCoreAd::receiveGameState(const std::string& gameState) {
    if (hostbase::ALSettings::is("mco", "both") || hostbase::ALSettings::is("mco", "stickeez"))
        textDebug("Stickeez is enabled, checking game state");
    if (gameState == "game_end") {
        textDebug("Showing stickee");
        (void)sdk_.tryCall("showStickee");
        return;
    }
    textDebug("Checking for visible stickeze");
    // The answer may be absent or not a boolean; either counts as not showing, and then no hide
    // call is made.
    const auto showing = sdk_.tryCall("isStickeeShowing");
    if (showing && showing->isBool() && showing->toBool()) {
        textDebug("Hiding the Stickeez");
        (void)sdk_.tryCall("hideStickee");
    }
}

}  // namespace ads
