#pragma once
// The Chartboost network (settings `cbi`: the app id, `cbs`: the app signature). It asks for an
// interstitial at the request's location and hands over when the SDK reports a failed one.
#include "ads/AdNetworkAdapter.h"

namespace ads {

class ChartBoostAd : public AdNetworkAdapter {
  public:
    ChartBoostAd();
    void showAd(const std::string& location) override;
};

}  // namespace ads
