#include "ads/AdNetworkAdapter.h"

#include <stdexcept>

#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/settings/ALSettings.h"

namespace ads {

AdNetworkAdapter::AdNetworkAdapter(std::string name, std::string settingKey, Registers registers)
    : sdk_("com.adnetwork." + name, ""),
      name_(std::move(name)),
      setting_(hostbase::ALSettings::getSetting(settingKey)),
      registers_(registers) {}

void AdNetworkAdapter::registerWithManagers() {
    using S = hostbase::QVGameWrapperStatics;
    const bool interstitial =
        registers_ == Registers::Interstitial || registers_ == Registers::Both;
    const bool reward = registers_ == Registers::Reward || registers_ == Registers::Both;
    if (interstitial) {
        if (!S::interstitialAdManager) throw std::runtime_error("no interstitial ad manager");
        S::interstitialAdManager->includeAdProvider(shared_from_this());
    }
    if (reward) {
        if (!S::rewardAdManager) throw std::runtime_error("no reward ad manager");
        S::rewardAdManager->includeAdProvider(shared_from_this());
    }
}

}  // namespace ads
