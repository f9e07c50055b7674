#include "host/context/urlHandlers/NookURLHandler.h"

#include "services/NativeExtension.h"

namespace host {

void NookURLHandler::handleURL(const SimpleURL& url) {
    logLinkStat(url);
    if (url.protocol == "nookdetails") {
        // The product's page in the Nook store, never the browser.
        static services::NativeExtension store{"com.nook.store", "NookStore"};
        store.tryCall("showDetails", {runtime::Value(url.rest)});
        return;
    }
    openInSystem(url);
}

}  // namespace host
