#pragma once
// The link handler of the nabi store context.
#include "host/context/urlHandlers/IURLHandler.h"

namespace host {

class NabiURLHandler : public StandardURLHandler {
  public:
    void handleURL(const SimpleURL& url) override;
};

}  // namespace host
