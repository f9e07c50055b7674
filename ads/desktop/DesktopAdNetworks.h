#pragma once
// The desktop's stand-ins for the ad networks' SDKs ("com.adnetwork.<sdk>", HyprMX's
// "com.vyk.HyprMX"), interstitial and rewarded, and AdMob's advertising id: each
// answers the calls its adapter makes, raises the events its network raises (ready, shown,
// closed, failed and the others), and shows a plain test advert over the stage with the
// network's name and a close button. Told to fail, a network shows nothing and reports one
// failure for each show request, as its SDK would. The app registers them at start on the
// desktop; tests register them too and script the failures.
#include <string>
#include <string_view>
#include <vector>

namespace ads::desktop {

// The SDK names the stand-ins serve ("heyzap", "admob", ... "iqzone", "adcolony", ...
// "applovin").
std::vector<std::string> standInNetworks();
void installDesktopAdNetworks();

// Whether a network's stand-in fails its shows (and readiness); all succeed at first.
void setNetworkFailing(std::string_view sdk, bool failing);
void clearNetworkFailures();

// The test adverts shown so far in this run, by SDK name in the order shown (tests).
const std::vector<std::string>& advertsShown();
void clearAdvertsShown();

}  // namespace ads::desktop
