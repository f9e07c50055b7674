/*
 * Sends appplace links to the Android extension, whole and with their protocol, and leaves other
 * links to the system opener.
 */
#include "hostbase/context/urlHandlers/SnappCloudURLHandler.h"

#include "hostbase/context/AndroidOS.h"
#include "hostbase/settings/DebugConsole.h"

namespace hostbase {

void SnappCloudURLHandler::handleURL(const SimpleURL& url) {
    if (url.protocol == "appplace") {
        AndroidOS::launchViewIntent(url.toString());
        textDebug(url.toString());
        return;
    }
    openInSystem(url);
}

}  // namespace hostbase
