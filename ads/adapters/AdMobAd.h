#pragma once
// The AdMob network (setting `adm`: the interstitial ad unit id). It registers even where its
// SDK is not supported; a failed load hands over from the SDK's event.
#include "ads/AdNetworkAdapter.h"

namespace ads {

class AdMobAd : public AdNetworkAdapter {
  public:
    AdMobAd();
    void showAd(const std::string& location) override;

  private:
    std::string adUnitId_;
};

}  // namespace ads
