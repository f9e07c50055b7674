#pragma once
// The xplode network (setting `xpl`).
#include "ads/AdNetworkAdapter.h"

namespace ads {

class XplodeAd : public AdNetworkAdapter {
  public:
    XplodeAd() : AdNetworkAdapter("xplode", "xpl", Registers::Interstitial) {}
};

}  // namespace ads
