#pragma once
// The loopme network (setting `loo`).
#include "ads/AdNetworkAdapter.h"

namespace ads {

class LoopMeAd : public AdNetworkAdapter {
  public:
    LoopMeAd() : AdNetworkAdapter("loopme", "loo", Registers::Interstitial) {}
};

}  // namespace ads
