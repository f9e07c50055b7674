#pragma once
// The heyzap network (setting `zap`).
#include "ads/AdNetworkAdapter.h"

namespace ads {

class HeyzapAd : public AdNetworkAdapter {
  public:
    HeyzapAd() : AdNetworkAdapter("heyzap", "zap", Registers::Interstitial) {}
};

}  // namespace ads
