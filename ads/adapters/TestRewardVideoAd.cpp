/*
 * Stands in for a rewarded network by checking the overlays of a fixed game location; showing
 * reports no result itself, as the overlays' actions do that.
 */
#include "ads/adapters/TestRewardVideoAd.h"

#include "engagement/OverlayManager.h"
#include "hostbase/settings/DebugConsole.h"

namespace ads {

TestRewardVideoAd::TestRewardVideoAd()
    : AdNetworkAdapter("testRewardVideoAd", "trv", Registers::Reward) {
    hostbase::textDebug("Created Test Reward Video Ad");
    setSupportsRewardedVideo(true);
}

void TestRewardVideoAd::showRewardedVideo() {
    engagement::OverlayManager::checkOverlaysWithGameLocation(kGameLocation);
}

}  // namespace ads
