#pragma once
// The Xplode network (setting `xpl`, sub-settings `appHandle` and `appSecret`); the only network
// with a more-games screen. It never hands over.
#include "ads/AdNetworkAdapter.h"

namespace ads {

class XplodeAd : public AdNetworkAdapter {
  public:
    XplodeAd();
    void showAd(const std::string& location) override;
    bool isSupportsMoreGames() override;
    void showMoreGames() override;
};

}  // namespace ads
