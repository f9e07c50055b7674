#pragma once
// The adbuddiz network (setting `adb`).
#include "ads/AdNetworkAdapter.h"

namespace ads {

class AdBudizAd : public AdNetworkAdapter {
  public:
    AdBudizAd() : AdNetworkAdapter("adbuddiz", "adb", Registers::Interstitial) {}
};

}  // namespace ads
