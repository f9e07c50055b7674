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
    // The game's own opt-in: called with the video type and the video title.
    using ShowRewardUI =
        std::function<void(const std::string& videoType, const std::string& videoTitle)>;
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
    // A rewarded video's outcome, from a network without screens of its own or from the test
    // overlay's actions. The connector's manager takes its results from the connector instead.
    virtual void videoSuccess() {}
    virtual void videoFail() {}
};

}  // namespace hostapi
