#pragma once
// The mobilecore network (setting `mco`).
#include "ads/AdNetworkAdapter.h"

namespace ads {

class MobileCoreAd : public AdNetworkAdapter {
  public:
    MobileCoreAd() : AdNetworkAdapter("mobilecore", "mco", Registers::Interstitial) {}
};

}  // namespace ads
