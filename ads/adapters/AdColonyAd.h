#pragma once
// The adcolony network (setting `adc`).
#include "ads/AdNetworkAdapter.h"

namespace ads {

class AdColonyAd : public AdNetworkAdapter {
  public:
    AdColonyAd() : AdNetworkAdapter("adcolony", "adc", Registers::Reward) {}
};

}  // namespace ads
