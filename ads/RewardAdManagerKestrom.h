#pragma once
// The connector-mode rewarded-video manager, with the connector's native adverts and
// more-games screen. Without the connector nothing is offered or shown.
#include <memory>
#include <optional>
#include <string>

#include "ads/NullAdManagers.h"

namespace runtime {
class Stage;
}

namespace ads {

class RewardAdManagerKestrom : public NullRewardAdManager {
  public:
    RewardAdManagerKestrom();

    void includeAdProvider(std::shared_ptr<hostapi::IAdProvider>) override {}
    void showNativeAd(int x, int y, runtime::Stage& stage);
    void showNativeOverlayAd(double x1, double y1, double x2, double y2, bool showDebug,
                             bool usePromoImage);
    void removeNativeAd();
    void showNextNativeAd();
    void showMoreGames();
    void reportGameState(const std::string& state);
    void changeMediabrixZone(const std::string& placement, const std::string& rewardTitle,
                             const std::string& rewardText, bool useCustomUI,
                             const std::string& zone);

    // The connector's sub-settings of `vyk` (customUI, includeSuccess, successFilter, ...).
    std::optional<std::string> connectorSetting(const std::string& name) const;
};

}  // namespace ads
