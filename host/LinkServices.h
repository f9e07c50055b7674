#pragma once
// The link handlers' services as the host wires them: the game-data statistics and the wrapper
// tools.
#include <string_view>

#include "hostapi/ILinkServices.h"

namespace host {

class LinkServices : public hostapi::ILinkServices {
  public:
    void logStat(int stat, std::string_view data) override;
    void launchNabiStore(std::string_view appId) override;
};

}  // namespace host
