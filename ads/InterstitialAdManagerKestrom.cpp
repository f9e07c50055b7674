/*
 * Passes interstitial requests straight to the shared connector and turns its dismissed and failed
 * events into the messages interstitialDismissed and interstitialFailed, ignoring what the events
 * carry.
 */
#include "ads/InterstitialAdManagerKestrom.h"

#include "ads/Kestrom.h"
#include "hostbase/settings/DebugConsole.h"

namespace ads {

using hostbase::textDebug;

// The comma expression logs before getInstance runs, since that call may be the one that first
// opens the connector.
InterstitialAdManagerKestrom::InterstitialAdManagerKestrom(GameNotifier notifyGame)
    : kestrom_((textDebug("InterstitialAdManagerKestrom:: constructor"), Kestrom::getInstance())),
      notifyGame_(std::move(notifyGame)) {}

void InterstitialAdManagerKestrom::showAd(const std::string&, bool) {
    textDebug("InterstitialAdManagerKestrom:: showAd");
    kestrom_.showInterstitialAd();
}

void InterstitialAdManagerKestrom::onInterstitialAdDismissed(runtime::Event&) {
    textDebug("InterstitialAdManagerKestrom:: onInterstitialAdDismissed");
    if (notifyGame_) notifyGame_("interstitialDismissed");
}

void InterstitialAdManagerKestrom::onInterstitialAdFailed(runtime::Event&) {
    textDebug("InterstitialAdManagerKestrom:: onInterstitialAdFailed");
    if (notifyGame_) notifyGame_("interstitialFailed");
}

}  // namespace ads
