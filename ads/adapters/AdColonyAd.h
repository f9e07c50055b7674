#pragma once
// The AdColony network (setting `adc`: sub-settings appID and rewardZone). Its SDK reports a
// watched video by a status code "...V4VCReward|<success>|...".
#include "ads/AdNetworkAdapter.h"

namespace ads {

class AdColonyAd : public AdNetworkAdapter {
  public:
    AdColonyAd();
    bool isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                  const std::string&) override;
    void showRewardedVideo() override;

  private:
    bool zoneHasVideo();

    std::string cur_app_id;
    std::string cur_v4vc_zone;
};

}  // namespace ads
