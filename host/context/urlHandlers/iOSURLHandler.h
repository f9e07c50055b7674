#pragma once
// The link handler of the ios store context.
#include "host/context/urlHandlers/IURLHandler.h"

namespace host {

class iOSURLHandler : public StandardURLHandler {
  public:
    void handleURL(const SimpleURL& url) override;
};

}  // namespace host
