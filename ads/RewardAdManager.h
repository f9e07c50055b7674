#pragma once
// The own-mode rewarded-video manager. With no rewarded network available no video is
// offered: availability is false and requests show nothing.
#include <memory>
#include <vector>

#include "ads/NullAdManagers.h"

namespace ads {

class RewardAdManager : public NullRewardAdManager {
  public:
    RewardAdManager();
    void includeAdProvider(std::shared_ptr<hostapi::IAdProvider> provider) override;
    const std::vector<std::shared_ptr<hostapi::IAdProvider>>& providers() const {
        return providers_;
    }

  private:
    std::vector<std::shared_ptr<hostapi::IAdProvider>> providers_;
};

}  // namespace ads
