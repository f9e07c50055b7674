#pragma once
// The link handler of the snappcloud store context.
#include "hostbase/context/urlHandlers/IURLHandler.h"

namespace hostbase {

class SnappCloudURLHandler : public StandardURLHandler {
  public:
    void handleURL(const SimpleURL& url) override;
};

}  // namespace hostbase
