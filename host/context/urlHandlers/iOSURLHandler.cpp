/*
 * Opens each link in the system without recording a link statistic.
 */
#include "host/context/urlHandlers/iOSURLHandler.h"

namespace host {

void iOSURLHandler::handleURL(const SimpleURL& url) {
    openInSystem(url);
}

}  // namespace host
