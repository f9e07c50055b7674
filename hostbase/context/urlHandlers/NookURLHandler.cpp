#include "hostbase/context/urlHandlers/NookURLHandler.h"

#include "hostbase/NativeExtension.h"

namespace hostbase {

void NookURLHandler::handleURL(const SimpleURL& url) {
    logLinkStat(url);
    if (url.protocol == "nookdetails") {
        // The product's page in the Nook store, never the browser.
        static NativeExtension store{"com.nook.store", "NookStore"};
        store.tryCall("showDetails", {runtime::Value(url.rest)});
        return;
    }
    openInSystem(url);
}

}  // namespace hostbase
