#pragma once
// The appsponsor network (setting `aps`).
#include "ads/AdNetworkAdapter.h"

namespace ads {

class AppSponsorAd : public AdNetworkAdapter {
  public:
    AppSponsorAd() : AdNetworkAdapter("appsponsor", "aps", Registers::Interstitial) {}
};

}  // namespace ads
