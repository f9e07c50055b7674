#pragma once
// The mobileCore network (setting `mco`): its offer wall as the interstitial, and its Stickeez
// shown at "game_end" and hidden at any other state. The developer hash is a configuration
// value of the build (QV_MOBILECORE_DEVELOPER_HASH), empty in the repository.
#include "ads/AdNetworkAdapter.h"

namespace ads {

class MobileCoreAd : public AdNetworkAdapter {
  public:
    MobileCoreAd();
    void showAd(const std::string& location) override;
    void receiveGameState(const std::string& gameState) override;
    static std::string developerHash();
};

}  // namespace ads
