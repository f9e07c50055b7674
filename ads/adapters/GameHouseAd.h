#pragma once
// The GameHouse network (setting `gho`: the app id). Only where its SDK is supported does it
// start and register; elsewhere it is never asked.
#include "ads/AdNetworkAdapter.h"

namespace ads {

class GameHouseAd : public AdNetworkAdapter {
  public:
    GameHouseAd();
    void showAd(const std::string& location) override;
    bool supported() const { return supported_; }
    // Registers only where the SDK is supported.
    void registerWithManagers() override;

  private:
    bool supported_ = false;
};

}  // namespace ads
