#pragma once
// The host's globals, which QVGameWrapper holds as its statics. They live here, below the
// shell, so that the services, overlays and advertising can read them (the interstitial
// manager reads ctx) without linking the shell; QVGameWrapper derives from this struct, so
// every component names them QVGameWrapper::ctx and so on. The app controller, a class of the
// shell, is QVGameWrapper's own static.
#include <memory>
#include <string>

#include "hostapi/IInterstitialAdManager.h"
#include "hostapi/IRewardAdManager.h"
#include "hostbase/context/AppContext.h"
#include "runtime/display/Geometry.h"

namespace hostbase {

struct QVGameWrapperStatics {
    static std::string ORIENTATION;  // "unknown" until init
    static runtime::Rectangle originalScreenRect;
    static std::shared_ptr<AppContext> ctx;
    static std::shared_ptr<hostapi::IInterstitialAdManager> interstitialAdManager;
    static std::shared_ptr<hostapi::IRewardAdManager> rewardAdManager;
    static std::string renderMode;  // "cpu" until the delayed start-up

    static void resetStatics();  // tests and a new run
};

}  // namespace hostbase
