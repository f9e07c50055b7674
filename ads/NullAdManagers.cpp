/*
 * Both registrations throw std::runtime_error and keep nothing, so whoever registers an adapter
 * must be ready to catch it.
 */
#include "ads/NullAdManagers.h"

#include <stdexcept>

namespace ads {

void NullInterstitialAdManager::includeAdProvider(std::shared_ptr<hostapi::IAdProvider>) {
    throw std::runtime_error("no interstitial ad manager is running");
}

void NullRewardAdManager::includeAdProvider(std::shared_ptr<hostapi::IAdProvider>) {
    throw std::runtime_error("no reward ad manager is running");
}

}  // namespace ads
