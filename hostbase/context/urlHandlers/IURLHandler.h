#pragma once
// Opens a link the way a store expects. The handlers of the store contexts derive from
// StandardURLHandler and add their own protocols.
#include "hostbase/context/SimpleURL.h"

namespace hostbase {

class IURLHandler {
  public:
    virtual ~IURLHandler() = default;
    virtual void handleURL(const SimpleURL& url) = 0;
};

// Sends statistic 6 with the link's rest (through the host's link services, when the statistics
// are running) and gives the rebuilt link to the system. Only web and store links are opened; any
// other is refused and logged.
class StandardURLHandler : public IURLHandler {
  public:
    void handleURL(const SimpleURL& url) override;
    // http, https or a store's scheme: the links a handler opens.
    static bool openableScheme(const SimpleURL& url);

  protected:
    static void logLinkStat(const SimpleURL& url);
    static void openInSystem(const SimpleURL& url);
};

}  // namespace hostbase
