#pragma once
// The Appnext network (setting `apn`: the placement id). It never hands over.
#include "ads/AdNetworkAdapter.h"

namespace ads {

class AppNextAd : public AdNetworkAdapter {
  public:
    AppNextAd();
    void showAd(const std::string& location) override;
};

}  // namespace ads
