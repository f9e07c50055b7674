#pragma once
// The Heyzap network (setting `zap`: the publisher key). Its SDK reports a failed show later.
#include "ads/AdNetworkAdapter.h"

namespace ads {

class HeyzapAd : public AdNetworkAdapter {
  public:
    HeyzapAd();
    void showAd(const std::string& location) override;
};

}  // namespace ads
