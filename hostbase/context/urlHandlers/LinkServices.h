#pragma once
// The services the link handlers reach through the host. Until the host sets them, links open
// without a statistic and the nabi store's page is not shown.
#include <memory>

#include "hostapi/ILinkServices.h"

namespace hostbase {

// Installs them (the main object does at construction); returns the previous ones.
std::shared_ptr<hostapi::ILinkServices> setLinkServices(
    std::shared_ptr<hostapi::ILinkServices> services);
// Null while none are set.
hostapi::ILinkServices* linkServices();

}  // namespace hostbase
