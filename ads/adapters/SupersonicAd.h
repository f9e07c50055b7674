#pragma once
// The Supersonic network (setting `ssa`: sub-settings applicationKey, currencyCount and
// currencyType). It starts rewarded video, and registers, only once the advertising id is
// known; the user id is formed from it.
#include "ads/AdNetworkAdapter.h"
#include "ads/adapters/AdvertisingId.h"

namespace ads {

class SupersonicAd : public AdNetworkAdapter {
  public:
    SupersonicAd();
    void registerWithManagers() override {}  // waits for the advertising id

    bool isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                  const std::string&) override {
        return rewardReady_;
    }
    void showRewardedVideo() override;

    bool initialized() const { return initialized_; }
    const std::string& userId() const { return userId_; }

  private:
    void onAdvertisingId(const std::string& advertisingId);
    void onSdkEvent(const runtime::StatusEvent& e);

    AdvertisingId advertisingId_;
    std::string applicationKey_;
    std::string currencyCount_;
    std::string currencyType_;
    std::string userId_;
    bool initialized_ = false;
    bool rewardReady_ = false;
    bool bCompleted_ = false;
};

}  // namespace ads
