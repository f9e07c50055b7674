#pragma once
// The chartboost network (setting `cbi`).
#include "ads/AdNetworkAdapter.h"

namespace ads {

class ChartBoostAd : public AdNetworkAdapter {
  public:
    ChartBoostAd() : AdNetworkAdapter("chartboost", "cbi", Registers::Interstitial) {}
};

}  // namespace ads
