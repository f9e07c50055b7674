/*
 * Holds the host's link services in one function-local static; the setter hands back the old ones
 * so a caller can restore them.
 */
#include "hostbase/context/urlHandlers/LinkServices.h"

#include <utility>

namespace hostbase {
namespace {

std::shared_ptr<hostapi::ILinkServices>& current() {
    static std::shared_ptr<hostapi::ILinkServices> s;
    return s;
}

}  // namespace

std::shared_ptr<hostapi::ILinkServices> setLinkServices(
    std::shared_ptr<hostapi::ILinkServices> services) {
    return std::exchange(current(), std::move(services));
}

// The pointer does not own the services, so fetch it for each use.
hostapi::ILinkServices* linkServices() {
    return current().get();
}

}  // namespace hostbase
