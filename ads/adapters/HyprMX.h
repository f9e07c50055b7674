#pragma once
// The hyprmx network (setting `hyp`).
#include "ads/AdNetworkAdapter.h"

namespace ads {

class HyprMX : public AdNetworkAdapter {
  public:
    HyprMX() : AdNetworkAdapter("hyprmx", "hyp", Registers::Reward) {}
};

}  // namespace ads
