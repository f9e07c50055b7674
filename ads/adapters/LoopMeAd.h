#pragma once
// The LoopMe network (setting `loo`: the app key), named "appnext" like the Appnext adapter.
// Its interstitial loads once; a request that finds it not ready hands over at once.
#include "ads/AdNetworkAdapter.h"

namespace ads {

class LoopMeAd : public AdNetworkAdapter {
  public:
    LoopMeAd();
    void showAd(const std::string& location) override;
};

}  // namespace ads
