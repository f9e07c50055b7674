/*
 * Reports a followed link to the link statistics, then hands it to the system if its scheme is on
 * a fixed list. The report comes first, and a std::exception thrown by it is caught and logged, so
 * the link is still opened. Refused and unopened links also end as log warnings; the caller gets
 * no result.
 */
#include <algorithm>
#include <array>
#include <exception>
#include <string_view>

#include "hostbase/context/urlHandlers/IURLHandler.h"
#include "hostbase/context/urlHandlers/LinkServices.h"
#include "runtime/core/Log.h"
#include "runtime/net/OpenUrl.h"

namespace hostbase {

void StandardURLHandler::handleURL(const SimpleURL& url) {
    logLinkStat(url);
    openInSystem(url);
}

void StandardURLHandler::logLinkStat(const SimpleURL& url) {
    try {
        // Without link services the link goes uncounted, and handleURL still opens it.
        if (auto* services = linkServices()) services->logStat(6, url.rest);
    } catch (const std::exception& e) {
        runtime::logWarning("URLHandler", std::string("link statistic not sent: ") + e.what());
    }
}

bool StandardURLHandler::openableScheme(const SimpleURL& url) {
    static constexpr std::array<std::string_view, 7> kSchemes{
        "http", "https", "meepstore", "samsungapps", "nookdetails", "nabidetails", "appplace"};
    const std::string scheme = runtime::urlScheme(url.toString());
    // The scheme must equal an entry exactly, letter case included, as urlScheme returns it.
    return std::find(kSchemes.begin(), kSchemes.end(), scheme) != kSchemes.end();
}

void StandardURLHandler::openInSystem(const SimpleURL& url) {
    if (!openableScheme(url)) {
        runtime::logWarning("URLHandler", "refusing to open a link of scheme \"" +
                                              runtime::urlScheme(url.toString()) + "\"");
        return;
    }
    if (!runtime::openUrl(url.toString()))
        runtime::logWarning("URLHandler", "the system did not open the link");
}

}  // namespace hostbase
