#include "ads/RewardAdManager.h"

#include "hostbase/settings/DebugConsole.h"

namespace ads {

RewardAdManager::RewardAdManager() {
    hostbase::textDebug("Reward Ad Manager Created v2");
}

void RewardAdManager::includeAdProvider(std::shared_ptr<hostapi::IAdProvider> provider) {
    providers_.push_back(std::move(provider));
}

}  // namespace ads
