/*
 * Opens the link through the inherited openInSystem, scheme check included, without sending the
 * statistic.
 */
#include "hostbase/context/urlHandlers/iOSURLHandler.h"

namespace hostbase {

void iOSURLHandler::handleURL(const SimpleURL& url) {
    openInSystem(url);
}

}  // namespace hostbase
