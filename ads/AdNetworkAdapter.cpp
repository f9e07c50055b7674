/*
 * Ties one ad network's SDK extension to the managers that ask for ads. The constructor derives
 * the extension's name and reads the launch setting, registration then hands the adapter to its
 * managers, and later calls and events go through sdk_. Failures take two forms: registration and
 * startSdk throw, while sdkAnswersTrue, onSdkEvents and the two manager reports turn an absent
 * partner into false or no action.
 */
#include "ads/AdNetworkAdapter.h"

#include <stdexcept>

#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "services/TrackingManager.h"

namespace ads {

// An empty sdkName falls back to the network name: name "a" alone gives "com.adnetwork.a", with
// sdkName "b" it gives "com.adnetwork.b". name is copied into the base, not moved, because the
// initializers after it still read it.
AdNetworkAdapter::AdNetworkAdapter(std::string name, std::string settingKey, Registers registers,
                                   const std::string& sdkName)
    : AdNetworkBase(name),
      sdk_("com.adnetwork." + (sdkName.empty() ? name : sdkName), ""),
      sdkId_("com.adnetwork." + (sdkName.empty() ? name : sdkName)),
      setting_(hostbase::ALSettings::getSetting(settingKey)),
      registers_(registers) {}

// With Registers::None neither manager is touched, so neither has to exist yet.
void AdNetworkAdapter::registerWithManagers() {
    using S = hostbase::QVGameWrapperStatics;
    const bool interstitial =
        registers_ == Registers::Interstitial || registers_ == Registers::Both;
    const bool reward = registers_ == Registers::Reward || registers_ == Registers::Both;
    auto self = sharedAs<AdNetworkAdapter>();
    if (interstitial) {
        if (!S::interstitialAdManager) throw std::runtime_error("no interstitial ad manager");
        S::interstitialAdManager->includeAdProvider(self);
    }
    if (reward) {
        if (!S::rewardAdManager) throw std::runtime_error("no reward ad manager");
        S::rewardAdManager->includeAdProvider(self);
    }
}

runtime::Value AdNetworkAdapter::startSdk(std::string_view function,
                                          const runtime::ValueList& args) {
    auto result = sdk_.call(function, args);
    if (!result) throw std::runtime_error(sdkId_ + " is not available");
    return *result;
}

bool AdNetworkAdapter::sdkAnswersTrue(std::string_view function, const runtime::ValueList& args) {
    const auto answer = sdk_.tryCall(function, args);
    // Only a boolean true counts; a text "true" or a number 1 answers false.
    return answer && answer->isBool() && answer->toBool();
}

void AdNetworkAdapter::onSdkEvents(SdkEventHandler handler) {
    auto* context = sdk_.context();
    if (!context) return;
    context->addEventListener(runtime::StatusEvent::STATUS,
                              [handler = std::move(handler)](runtime::Event& e) {
                                  // Events of another type are dropped, so a handler can rely on a
                                  // real StatusEvent.
                                  if (const auto* s = dynamic_cast<runtime::StatusEvent*>(&e))
                                      handler(*s);
                              });
}

void AdNetworkAdapter::showBackupAd() {
    if (const auto& manager = hostbase::QVGameWrapperStatics::interstitialAdManager)
        manager->showBackupAd();
}

void AdNetworkAdapter::reportVideoResult(bool watched) {
    const auto& manager = hostbase::QVGameWrapperStatics::rewardAdManager;
    if (!manager) return;
    if (watched)
        manager->videoSuccess();
    else
        manager->videoFail();
}

void AdNetworkAdapter::trackAndWrite(const std::string& text) {
    services::TrackingManager::trackCustomEvent(text);
    hostbase::textDebug(text);
}

std::string maskedKey(const std::string& key) {
    // The mask has a fixed length, so it does not give away the key's length; an empty key stays
    // empty and shows as unset.
    return key.empty() ? std::string() : std::string("********");
}

}  // namespace ads
