#pragma once
// The test rewarded provider (setting `trv`): always ready; instead of a video it shows the
// overlays of game location "rewardedVideoTesting", whose buttons report the result through
// the overlay actions "rewardedVideoSuccess" and "rewardedVideoFail".
#include "ads/AdNetworkAdapter.h"

namespace ads {

class TestRewardVideoAd : public AdNetworkAdapter {
  public:
    static constexpr const char* kGameLocation = "rewardedVideoTesting";

    TestRewardVideoAd();
    bool isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                  const std::string&) override {
        return true;
    }
    void showRewardedVideo() override;
};

}  // namespace ads
