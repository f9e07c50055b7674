#include "ads/RewardAdManager.h"

#include "host/settings/DebugConsole.h"

namespace ads {

RewardAdManager::RewardAdManager() {
    host::textDebug("Reward Ad Manager Created v2");
}

void RewardAdManager::includeAdProvider(std::shared_ptr<hostapi::IAdProvider> provider) {
    providers_.push_back(std::move(provider));
}

}  // namespace ads
