#pragma once
// The MediaBrix network (setting `mbr`: an app id or its sub-settings); init starts its SDK.
#include "ads/AdNetworkAdapter.h"

namespace ads {

class MediaBrixAd : public AdNetworkAdapter {
  public:
    MediaBrixAd() : AdNetworkAdapter("mediabrix", "mbr", Registers::Reward) {}
    void init();
    const std::string& appId() const { return appId_; }

  private:
    std::string appId_;
};

}  // namespace ads
