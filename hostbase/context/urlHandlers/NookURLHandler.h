#pragma once
// The link handler of the nook store context.
#include "hostbase/context/urlHandlers/IURLHandler.h"

namespace hostbase {

class NookURLHandler : public StandardURLHandler {
  public:
    void handleURL(const SimpleURL& url) override;
};

}  // namespace hostbase
