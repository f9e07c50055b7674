#pragma once
// One ad network as the managers hold it: its network name and the nine operations the
// managers call, in their fixed order. ads::AdNetworkBase gives every operation its base
// behaviour.
#include <string>

namespace hostapi {

class IAdProvider {
  public:
    virtual ~IAdProvider() = default;
    // The network name: the key of the server's weights, the mode and the failed set; not
    // unique.
    virtual std::string getName() const = 0;
    virtual bool supportsRewardedVideo() const = 0;

    virtual void showAd(const std::string& location) = 0;
    virtual void showRewardedVideo() = 0;
    virtual bool isRewardedVideoAvailable(const std::string& videoType,
                                          const std::string& videoTitle,
                                          const std::string& bonusOffer,
                                          const std::string& bonusConfirmation) = 0;
    virtual bool includesRewardUI() = 0;
    virtual bool isSupportsMoreGames() = 0;
    virtual void showMoreGames() = 0;
    virtual void receiveGameState(const std::string& gameState) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

}  // namespace hostapi
