#include "ads/InterstitialAdManagerKestrom.h"

#include "ads/Kestrom.h"
#include "runtime/core/Log.h"

namespace ads {

InterstitialAdManagerKestrom::InterstitialAdManagerKestrom() {
    if (!Kestrom::getInstance().available())
        runtime::logInfo("InterstitialAdManagerKestrom", "the ad connector is not present");
}

void InterstitialAdManagerKestrom::showAd(const std::string& location, bool) {
    Kestrom::getInstance().call("showInterstitial", {runtime::Value(location)});
}

}  // namespace ads
