#include "ads/InterstitialAdManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "hostbase/settings/SettingText.h"
#include "hostbase/settings/WholeNumber.h"
#include "runtime/core/Log.h"

namespace ads {

InterstitialAdManager::InterstitialAdManager() {
    const auto& ctx = hostbase::QVGameWrapperStatics::ctx;
    if (!ctx) throw std::logic_error("the store context does not exist yet");
    hostbase::textDebug("Intersitial Ad Manager Created");
    runtime::logInfo(
        "InterstitialAdManager",
        "no network-weights server for " + ctx->getPlatformName() + ": no network will be chosen");
    const double ask = hostbase::ALSettings::getNumber("ask", 0);
    skipCount_ = std::max(0, hostbase::wholeNumber(std::floor(ask)));
    if (skipCount_ == 0 && hostbase::ALSettings::is("qui", "true")) skipCount_ = 1;
    if (const auto gta = hostbase::ALSettings::getSetting("gta"))
        autoStates_ = hostbase::splitText(*gta, ',');
}

void InterstitialAdManager::showAd(const std::string& location, bool) {
    requests_.push_back(location);
    if (skipCount_ > 0) {
        --skipCount_;
        return;
    }
    // No weights, no network: nothing to show.
}

void InterstitialAdManager::receiveGameState(const std::string& state) {
    if (std::find(autoStates_.begin(), autoStates_.end(), state) != autoStates_.end())
        showAd(state + "_autoAd");
}

void InterstitialAdManager::includeAdProvider(std::shared_ptr<hostapi::IAdProvider> provider) {
    providers_.push_back(std::move(provider));
}

}  // namespace ads
