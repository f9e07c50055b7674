/*
 * Supplies the steps the store link handlers share: record a link statistic, then hand the whole
 * URL to the system. A refusal by the system is only logged.
 */
#include <exception>

#include "host/context/urlHandlers/IURLHandler.h"
#include "runtime/core/Log.h"
#include "runtime/net/OpenUrl.h"
#include "services/QVGameDataAPI.h"

namespace host {

void StandardURLHandler::handleURL(const SimpleURL& url) {
    logLinkStat(url);
    openInSystem(url);
}

void StandardURLHandler::logLinkStat(const SimpleURL& url) {
    // A statistic that throws is caught here, so handleURL still goes on to open the link.
    try {
        services::QVGameDataAPI::logStat(6, url.rest);
    } catch (const std::exception& e) {
        runtime::logWarning("URLHandler", std::string("link statistic not sent: ") + e.what());
    }
}

void StandardURLHandler::openInSystem(const SimpleURL& url) {
    if (!runtime::openUrl(url.toString()))
        runtime::logWarning("URLHandler", "the system did not open the link");
}

}  // namespace host
