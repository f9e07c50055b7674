#pragma once
// The Vungle network (setting `vun`: the app id), for interstitials and rewarded video. A
// rewarded video counts as watched when more than nine tenths of it were seen.
#include "ads/AdNetworkAdapter.h"

namespace ads {

class VungleAd : public AdNetworkAdapter {
  public:
    VungleAd();
    void showAd(const std::string& location) override;
    bool isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                  const std::string&) override;
    void showRewardedVideo() override;

    bool showingRewardedVideo() const { return showingRewardedVideo_; }
    // Whether that share of the video earns the reward.
    static bool watchedEnough(double watchedSeconds, double lengthSeconds);

  private:
    bool adAvailable();
    void onViewed(const std::string& level);

    bool showingRewardedVideo_ = false;
};

}  // namespace ads
