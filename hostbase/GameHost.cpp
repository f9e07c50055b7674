/*
 * Keeps the installed host in a function-local static, which is built on first use and so is ready
 * whatever the start-up order.
 */
#include "hostbase/GameHost.h"

#include <utility>

namespace hostbase {
namespace {

std::shared_ptr<hostapi::IGameHost>& current() {
    static std::shared_ptr<hostapi::IGameHost> host;
    return host;
}

}  // namespace

std::shared_ptr<hostapi::IGameHost> setGameHost(std::shared_ptr<hostapi::IGameHost> host) {
    return std::exchange(current(), std::move(host));
}

hostapi::IGameHost* gameHost() {
    return current().get();
}

}  // namespace hostbase
