#include "ads/InterstitialAdManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "host/context/QVGameWrapperStatics.h"
#include "host/settings/ALSettings.h"
#include "host/settings/DebugConsole.h"
#include "host/settings/SettingText.h"
#include "host/settings/WholeNumber.h"
#include "runtime/core/Log.h"

namespace ads {

InterstitialAdManager::InterstitialAdManager() {
    const auto& ctx = host::QVGameWrapperStatics::ctx;
    if (!ctx) throw std::logic_error("the store context does not exist yet");
    host::textDebug("Intersitial Ad Manager Created");
    runtime::logInfo(
        "InterstitialAdManager",
        "no network-weights server for " + ctx->getPlatformName() + ": no network will be chosen");
    const double ask = host::ALSettings::getNumber("ask", 0);
    skipCount_ = std::max(0, host::wholeNumber(std::floor(ask)));
    if (skipCount_ == 0 && host::ALSettings::is("qui", "true")) skipCount_ = 1;
    if (const auto gta = host::ALSettings::getSetting("gta"))
        autoStates_ = host::splitText(*gta, ',');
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
