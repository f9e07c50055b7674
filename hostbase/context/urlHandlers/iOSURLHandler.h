#pragma once
// The link handler of the ios store context.
#include "hostbase/context/urlHandlers/IURLHandler.h"

namespace hostbase {

class iOSURLHandler : public StandardURLHandler {
  public:
    void handleURL(const SimpleURL& url) override;
};

}  // namespace hostbase
