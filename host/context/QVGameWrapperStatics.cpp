/*
 * Defines the state shared through the class's static members, with starting values that hold
 * until other code assigns them.
 */
#include "host/context/QVGameWrapperStatics.h"

namespace host {

std::string QVGameWrapperStatics::ORIENTATION = "unknown";
runtime::Rectangle QVGameWrapperStatics::originalScreenRect;
std::shared_ptr<AppContext> QVGameWrapperStatics::ctx;
std::shared_ptr<hostapi::IInterstitialAdManager> QVGameWrapperStatics::interstitialAdManager;
std::shared_ptr<hostapi::IRewardAdManager> QVGameWrapperStatics::rewardAdManager;
std::string QVGameWrapperStatics::renderMode = "cpu";
std::shared_ptr<AppController> QVGameWrapperStatics::appController;

// The values here must match the initialisers above. Resetting a pointer drops this class's share;
// an object held elsewhere lives on.
void QVGameWrapperStatics::resetStatics() {
    ORIENTATION = "unknown";
    originalScreenRect = {};
    ctx.reset();
    interstitialAdManager.reset();
    rewardAdManager.reset();
    renderMode = "cpu";
    appController.reset();
}

}  // namespace host
