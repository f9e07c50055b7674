#pragma once
// The appnext network (setting `apn`).
#include "ads/AdNetworkAdapter.h"

namespace ads {

class AppNextAd : public AdNetworkAdapter {
  public:
    AppNextAd() : AdNetworkAdapter("appnext", "apn", Registers::Interstitial) {}
};

}  // namespace ads
