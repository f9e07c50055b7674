/*
 * Logs each adapter's creation and each base showAd under the network's name; no ad is requested
 * or displayed here.
 */
#include "ads/AdNetworkBase.h"

#include "hostbase/settings/DebugConsole.h"

namespace ads {

AdNetworkBase::AdNetworkBase(std::string name) : networkName(std::move(name)) {
    hostbase::textDebug("Created Ad Provider:" + networkName);
}

void AdNetworkBase::showAd(const std::string& location) {
    hostbase::textDebug("Showing ad in location:" + location + " using provider:" + networkName);
}

}  // namespace ads
