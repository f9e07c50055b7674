#pragma once
// What the store link handlers, which sit below the services, need of them: the link statistic
// of the game-data client and the nabi store's page of the wrapper tools. The host supplies it
// at start-up.
#include <string_view>

namespace hostapi {

class ILinkServices {
  public:
    virtual ~ILinkServices() = default;
    // A game-data statistic; throws when the statistics have not been started.
    virtual void logStat(int stat, std::string_view data) = 0;
    virtual void launchNabiStore(std::string_view appId) = 0;
};

}  // namespace hostapi
