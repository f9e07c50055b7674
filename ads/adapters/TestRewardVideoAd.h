#pragma once
// The testrewardvideo network (setting `trv`).
#include "ads/AdNetworkAdapter.h"

namespace ads {

class TestRewardVideoAd : public AdNetworkAdapter {
  public:
    TestRewardVideoAd() : AdNetworkAdapter("testrewardvideo", "trv", Registers::Reward) {}
};

}  // namespace ads
