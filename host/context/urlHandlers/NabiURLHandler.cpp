/*
 * Sends nabidetails links to the Nabi store, passing url.rest as the package, and any other link
 * to the system; both are counted first.
 */
#include "host/context/urlHandlers/NabiURLHandler.h"

#include "host/settings/DebugConsole.h"
#include "services/WrapperTools.h"

namespace host {

void NabiURLHandler::handleURL(const SimpleURL& url) {
    logLinkStat(url);
    if (url.protocol == "nabidetails") {
        textDebug("opening package:" + url.rest);
        services::WrapperTools::launchNabiStore(url.rest);
        return;
    }
    openInSystem(url);
}

}  // namespace host
