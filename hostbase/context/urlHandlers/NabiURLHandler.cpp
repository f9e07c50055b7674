/*
 * Handles links for the nabi store: the statistic comes first for both kinds of link, then
 * nabidetails links go to the host's services and the others to the system.
 */
#include "hostbase/context/urlHandlers/NabiURLHandler.h"

#include "hostbase/context/urlHandlers/LinkServices.h"
#include "hostbase/settings/DebugConsole.h"

namespace hostbase {

void NabiURLHandler::handleURL(const SimpleURL& url) {
    logLinkStat(url);
    if (url.protocol == "nabidetails") {
        textDebug("opening package:" + url.rest);
        if (auto* services = linkServices()) services->launchNabiStore(url.rest);
        return;
    }
    openInSystem(url);
}

}  // namespace hostbase
