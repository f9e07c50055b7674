#pragma once
// The AppLovin network (setting `lov`: presence only), for interstitials and rewarded video.
// The SDK raises "AD_LOAD" ("<success>,<ad type>,<error code>") and "REWARD"
// ("<description>,<currency>,<amount>,<error code>").
#include <string>
#include <vector>

#include "ads/AdNetworkAdapter.h"

namespace ads {

class ApplovinAd : public AdNetworkAdapter {
  public:
    static constexpr const char* kRewardedType = "REWARD";
    static constexpr int kNoFillCode = 204;

    ApplovinAd();
    void showAd(const std::string& location) override;
    bool isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                  const std::string&) override;
    void showRewardedVideo() override;

    bool rewardVideoAvailable() const { return rewardVideoAvailable_; }
    bool adRequested() const { return adRequested_; }
    // The build's SDK key.
    static const std::string& sdkKey();

  private:
    void onLoad(const std::vector<std::string>& fields);
    void onReward(const std::vector<std::string>& fields);
    void preloadRewardedVideo();

    bool rewardVideoAvailable_ = false;
    bool adRequested_ = false;
};

}  // namespace ads
