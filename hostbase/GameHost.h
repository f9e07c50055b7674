#pragma once
// The game host as the overlays and advertising reach it. Until the host sets it, messages
// to the game and store pages are dropped with a logged line.
#include <memory>

#include "hostapi/IGameHost.h"

namespace hostbase {

// Installs it (the main object does at construction); returns the previous one.
std::shared_ptr<hostapi::IGameHost> setGameHost(std::shared_ptr<hostapi::IGameHost> host);
// Null while none is set.
hostapi::IGameHost* gameHost();

}  // namespace hostbase
