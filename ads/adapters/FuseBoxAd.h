#pragma once
// The Fuse network (setting `fus`: the game key). It cannot show before its session has
// started; an unavailable advert hands over once, however often the SDK reports it.
#include "ads/AdNetworkAdapter.h"

namespace ads {

class FuseBoxAd : public AdNetworkAdapter {
  public:
    FuseBoxAd();
    void showAd(const std::string& location) override;
    bool isReady() const { return isReady_; }
    bool adRequested() const { return adRequested_; }

  private:
    void pendingCheck();
    bool isReady_ = false;
    bool adRequested_ = false;
};

}  // namespace ads
