#pragma once
// The synced device store's server: the fetch (GET "/"), data posts (POST "/") and event posts
// (POST "/event"), each identified by the headers "dso-juto", "dso-package" and "dso-ctx".
// Every reply is an object with "subObjects" (the keys set for the device on the server side,
// each sent once), "serverSettings" and "packageNames".
#include <cstddef>

#include "server/http/Routes.h"
#include "server/http/WallClock.h"
#include "server/storage/Storage.h"

namespace server {

struct StoreLimits {
    static constexpr std::size_t kPostBytes = 64 * 1024;
    static constexpr std::size_t kPostKeys = 256;
    static constexpr std::size_t kNesting = 32;       // arrays and objects inside each other
    static constexpr std::size_t kHeaderBytes = 256;  // each of the three headers
    static constexpr std::size_t kEventNameBytes = 256;
};

// The device id that devices without their own id share: nothing is kept for it.
inline constexpr const char* kSharedDeviceId = "unknown";

// Whether a key name is the server's own (a server setting, the package names): a device's
// post of one is ignored.
bool isServerOwnedKey(std::string_view name);

// The storage must outlive the table.
void addStoreRoutes(RoutesTable& table, Storage& storage, WallClock clock);

}  // namespace server
