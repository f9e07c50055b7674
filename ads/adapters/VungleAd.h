#pragma once
// The vungle network (setting `vun`).
#include "ads/AdNetworkAdapter.h"

namespace ads {

class VungleAd : public AdNetworkAdapter {
  public:
    VungleAd() : AdNetworkAdapter("vungle", "vun", Registers::Both) {}
};

}  // namespace ads
