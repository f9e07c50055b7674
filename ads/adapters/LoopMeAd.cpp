/*
 * Loads one interstitial at start-up and shows it when the SDK says it is ready. Each request asks
 * the SDK afresh instead of keeping a flag from the load events, which are used for the debug log
 * only. The request therefore ends in one of two ways: shown and passed to the base class, or
 * handed to the backup.
 */
#include "ads/adapters/LoopMeAd.h"

#include <utility>

#include "hostbase/settings/DebugConsole.h"

namespace ads {

using hostbase::textDebug;

LoopMeAd::LoopMeAd() : AdNetworkAdapter("appnext", "loo", Registers::Interstitial, "loopme") {
    const std::string key = setting().value_or("");
    textDebug("Starting LoopMe Instance with app key:" + maskedKey(key));
    startSdk("init", {runtime::Value(key)});
    startSdk("load");
    onSdkEvents([](const runtime::StatusEvent& e) {
        // Pairs each event code with its log line; a code not listed here is ignored without a
        // trace.
        static const std::pair<const char*, const char*> kEvents[] = {
            {"onLoopMeInterstitialLoadSuccess", "LoopMe - load success "},
            {"onLoopMeInterstitialLoadFail", "LoopMe - load fail "},
            {"onLoopMeInterstitialShow", "LoopMe - show ad "},
            {"onLoopMeInterstitialHide", "LoopMe - hide ad"},
            {"onLoopMeInterstitialLeaveApp", "LoopMe - leave app "},
            {"onLoopMeInterstitialClicked", "LoopMe - ad clicked"},
            {"onLoopMeExitYesClicked", "LoopMe - exit yes "},
            {"onLoopMeExitNoClicked", "LoopMe - exit no"},
            {"onLoopMeInterstitialExpired", "LoopMe - ad expired"}};
        for (const auto& [type, line] : kEvents)
            if (e.code() == type) textDebug(line);
    });
}

void LoopMeAd::showAd(const std::string& location) {
    const auto ready = sdk_.tryCall("isReady");
    // No answer, or one that is not a boolean, counts as not ready and leads to the backup.
    if (ready && ready->isBool() && ready->toBool()) {
        textDebug("LoopMe - ad is ready.  Showing it.");
        (void)sdk_.tryCall("show");
        // The base class hears of the request only on this path, when the advert was ready.
        AdNetworkBase::showAd(location);
        return;
    }
    textDebug("LoopMe - ad is not ready.  Showing backup.");
    showBackupAd();
}

}  // namespace ads
