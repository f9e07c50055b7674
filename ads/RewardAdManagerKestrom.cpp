#include "ads/RewardAdManagerKestrom.h"

#include "ads/Kestrom.h"
#include "hostbase/settings/ALSettings.h"

namespace ads {

RewardAdManagerKestrom::RewardAdManagerKestrom() = default;

std::optional<std::string> RewardAdManagerKestrom::connectorSetting(const std::string& name) const {
    return hostbase::ALSettings::getSubSetting("vyk", name);
}

void RewardAdManagerKestrom::showNativeAd(int x, int y, runtime::Stage&) {
    Kestrom::getInstance().call("showNativeAd", {runtime::Value(x), runtime::Value(y),
                                                 runtime::Value(300), runtime::Value(250)});
}

void RewardAdManagerKestrom::showNativeOverlayAd(double x1, double y1, double x2, double y2,
                                                 bool showDebug, bool usePromoImage) {
    Kestrom::getInstance().call(
        "showNativeOverlayAd",
        {runtime::Value(x1), runtime::Value(y1), runtime::Value(x2), runtime::Value(y2),
         runtime::Value(showDebug), runtime::Value(usePromoImage)});
}

void RewardAdManagerKestrom::removeNativeAd() {
    Kestrom::getInstance().call("removeNativeAd");
}

void RewardAdManagerKestrom::showNextNativeAd() {
    Kestrom::getInstance().call("showNextNativeAd");
}

void RewardAdManagerKestrom::showMoreGames() {
    Kestrom::getInstance().call("showMoreGames");
}

void RewardAdManagerKestrom::reportGameState(const std::string& state) {
    Kestrom::getInstance().call("reportGameState", {runtime::Value(state)});
}

void RewardAdManagerKestrom::changeMediabrixZone(const std::string& placement,
                                                 const std::string& rewardTitle,
                                                 const std::string& rewardText, bool useCustomUI,
                                                 const std::string& zone) {
    Kestrom::getInstance().call(
        "changeMediabrixZone",
        {runtime::Value(placement), runtime::Value(rewardTitle), runtime::Value(rewardText),
         runtime::Value(useCustomUI), runtime::Value(zone)});
}

}  // namespace ads
