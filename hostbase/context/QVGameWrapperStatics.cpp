/*
 * Defines the host's globals and the reset that returns them to their starting values.
 */
#include "hostbase/context/QVGameWrapperStatics.h"

namespace hostbase {

std::string QVGameWrapperStatics::ORIENTATION = "unknown";
runtime::Rectangle QVGameWrapperStatics::originalScreenRect;
std::shared_ptr<AppContext> QVGameWrapperStatics::ctx;
std::shared_ptr<hostapi::IInterstitialAdManager> QVGameWrapperStatics::interstitialAdManager;
std::shared_ptr<hostapi::IRewardAdManager> QVGameWrapperStatics::rewardAdManager;
std::string QVGameWrapperStatics::renderMode = "cpu";

// Repeats the initial values above, so a new default must be changed in both places. An object
// released here lives on while others still share it.
void QVGameWrapperStatics::resetStatics() {
    ORIENTATION = "unknown";
    originalScreenRect = {};
    ctx.reset();
    interstitialAdManager.reset();
    rewardAdManager.reset();
    renderMode = "cpu";
}

}  // namespace hostbase
