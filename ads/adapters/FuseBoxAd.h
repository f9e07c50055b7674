#pragma once
// The fuse network (setting `fus`).
#include "ads/AdNetworkAdapter.h"

namespace ads {

class FuseBoxAd : public AdNetworkAdapter {
  public:
    FuseBoxAd() : AdNetworkAdapter("fuse", "fus", Registers::Interstitial) {}
};

}  // namespace ads
