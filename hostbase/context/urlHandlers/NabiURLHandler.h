#pragma once
// The link handler of the nabi store context.
#include "hostbase/context/urlHandlers/IURLHandler.h"

namespace hostbase {

class NabiURLHandler : public StandardURLHandler {
  public:
    void handleURL(const SimpleURL& url) override;
};

}  // namespace hostbase
