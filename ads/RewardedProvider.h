#pragma once
// What the rewarded-video manager asks of a rewarded ad network. An adapter that serves
// rewarded video implements it beside hostapi::IAdProvider, whose name is its network name;
// a registered adapter without it answers as a network without rewarded video: never ready,
// no screens of its own, pause and resume doing nothing.
#include <string>

namespace ads {

class RewardedProvider {
  public:
    virtual ~RewardedProvider() = default;

    virtual bool isRewardedVideoAvailable(const std::string& videoType,
                                          const std::string& videoTitle,
                                          const std::string& bonusOffer,
                                          const std::string& bonusConfirmation) = 0;
    virtual void showRewardedVideo() = 0;
    // True when the network shows its own opt-in and result screens.
    virtual bool includesRewardUI() { return false; }
    virtual void pause() {}
    virtual void resume() {}
};

}  // namespace ads
