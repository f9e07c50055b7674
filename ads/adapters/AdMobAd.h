#pragma once
// The admob network (setting `adm`).
#include "ads/AdNetworkAdapter.h"

namespace ads {

class AdMobAd : public AdNetworkAdapter {
  public:
    AdMobAd() : AdNetworkAdapter("admob", "adm", Registers::Interstitial) {}
};

}  // namespace ads
