#pragma once
// The HyprMX network (setting `hyp`: sub-settings distributorId and propertyId), through its
// native extension's wrapper. It registers for rewarded video only once the advertising id is
// known, and prepares again 120,000 ms after no offers or an error and 600,000 ms after
// offers became ready.
#include <memory>

#include "ads/AdNetworkAdapter.h"
#include "ads/adapters/AdvertisingId.h"
#include "ads/adapters/HyprMXExtension.h"
#include "runtime/time/Timer.h"

namespace ads {

class HyprMX : public AdNetworkAdapter {
  public:
    static constexpr double kRetryMs = 120000;
    static constexpr double kLongRetryMs = 600000;

    HyprMX();
    void registerWithManagers() override {}  // waits for the advertising id

    bool isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                  const std::string&) override;
    void showRewardedVideo() override;
    void pause() override;
    void resume() override;

    bool initialized() const { return initialized_; }
    bool rewardReady() const { return rewardReady_; }

  private:
    void onAdvertisingId(const std::string& advertisingId);
    void prepare();
    void onStatus(const std::string& event);
    void onOutcome(const std::string& event);

    std::unique_ptr<HyprMXExtension> extension_;
    AdvertisingId advertisingId_;
    std::string distributorId_;
    std::string propertyId_;
    bool initialized_ = false;
    bool rewardReady_ = false;
    std::unique_ptr<runtime::Timer> retryTimer_;
    std::unique_ptr<runtime::Timer> longRetryTimer_;
};

}  // namespace ads
