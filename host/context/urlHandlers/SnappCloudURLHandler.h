#pragma once
// The link handler of the snappcloud store context.
#include "host/context/urlHandlers/IURLHandler.h"

namespace host {

class SnappCloudURLHandler : public StandardURLHandler {
  public:
    void handleURL(const SimpleURL& url) override;
};

}  // namespace host
