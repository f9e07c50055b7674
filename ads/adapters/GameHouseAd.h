#pragma once
// The gamehouse network (setting `gho`).
#include "ads/AdNetworkAdapter.h"

namespace ads {

class GameHouseAd : public AdNetworkAdapter {
  public:
    GameHouseAd() : AdNetworkAdapter("gamehouse", "gho", Registers::Interstitial) {}
};

}  // namespace ads
