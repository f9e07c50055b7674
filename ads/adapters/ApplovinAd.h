#pragma once
// The applovin network (setting `lov`).
#include "ads/AdNetworkAdapter.h"

namespace ads {

class ApplovinAd : public AdNetworkAdapter {
  public:
    ApplovinAd() : AdNetworkAdapter("applovin", "lov", Registers::Both) {}
};

}  // namespace ads
