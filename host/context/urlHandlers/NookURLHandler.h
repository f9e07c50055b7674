#pragma once
// The link handler of the nook store context.
#include "host/context/urlHandlers/IURLHandler.h"

namespace host {

class NookURLHandler : public StandardURLHandler {
  public:
    void handleURL(const SimpleURL& url) override;
};

}  // namespace host
