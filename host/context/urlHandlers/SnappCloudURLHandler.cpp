/*
 * Opens appplace links through an Android view intent and any other link in the system; neither
 * route records a link statistic.
 */
#include "host/context/urlHandlers/SnappCloudURLHandler.h"

#include "host/context/AndroidOS.h"
#include "host/settings/DebugConsole.h"

namespace host {

void SnappCloudURLHandler::handleURL(const SimpleURL& url) {
    if (url.protocol == "appplace") {
        AndroidOS::launchViewIntent(url.toString());
        textDebug(url.toString());
        return;
    }
    openInSystem(url);
}

}  // namespace host
