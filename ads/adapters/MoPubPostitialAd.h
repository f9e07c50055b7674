#pragma once
// The mopub network (setting `pmp`).
#include "ads/AdNetworkAdapter.h"

namespace ads {

class MoPubPostitialAd : public AdNetworkAdapter {
  public:
    MoPubPostitialAd() : AdNetworkAdapter("mopub", "pmp", Registers::None) {}
};

}  // namespace ads
