#pragma once
// The rewarded-video manager as the host reaches it (QVGameWrapper::rewardAdManager).
// Outcomes reach the game as container messages, never as results of these calls.
#include <functional>
#include <memory>
#include <string>

#include "hostapi/IAdProvider.h"
#include "runtime/core/Value.h"

namespace hostapi {

class IRewardAdManager {
  public:
    using ShowRewardUI = std::function<void(const runtime::Value&)>;
    using CurrencyListener = std::function<void(const runtime::Value&)>;

    virtual ~IRewardAdManager() = default;

    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool isRewardedVideoAvailable(const std::string& videoType, const std::string& title,
                                          const std::string& bonusOffer,
                                          const std::string& bonusConfirmation) = 0;
    virtual bool isRewardedVideoAvailableFiltered(const std::string& videoType,
                                                  const std::string& filterName) = 0;
    virtual void requestRewardedVideo() = 0;
    virtual void requestRewardedVideoFiltered(const std::string& videoType,
                                              const std::string& filterName) = 0;
    virtual void supplyRewardUI(ShowRewardUI show) = 0;
    virtual void listenForCurrencyEvent(CurrencyListener listener) = 0;
    virtual void customOptIn(bool optIn) = 0;
    virtual void customOptInFiltered(bool optIn, const std::string& filterName) = 0;
    virtual void showCurrencyOffer() = 0;
    virtual void includeAdProvider(std::shared_ptr<IAdProvider> provider) = 0;
};

}  // namespace hostapi
