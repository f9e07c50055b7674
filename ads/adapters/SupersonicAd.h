#pragma once
// The supersonic network (setting `ssa`).
#include "ads/AdNetworkAdapter.h"

namespace ads {

class SupersonicAd : public AdNetworkAdapter {
  public:
    SupersonicAd() : AdNetworkAdapter("supersonic", "ssa", Registers::Reward) {}
};

}  // namespace ads
