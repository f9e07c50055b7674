#pragma once
// The coins server's routes, below "/coins/api/": a device logs in and gets a credential
// ("auth_hash") that every later call carries with its device id; balances, grants and
// spends, the apps counted as installed and their one install grant, and the currencies'
// schemas.
#include <cstddef>
#include <cstdint>

#include "server/http/Routes.h"
#include "server/http/WallClock.h"
#include "server/storage/Storage.h"

namespace server {

struct CoinsLimits {
    static constexpr std::size_t kIdBytes = 128;    // device, app_id, game_id, currency
    static constexpr std::size_t kTextBytes = 256;  // reason, trigger
    static constexpr std::int64_t kMaxTransfer = 1'000'000;
    static constexpr std::int64_t kMaxBalance = 1'000'000'000'000;
};

// The storage must outlive the table.
void addCoinsRoutes(RoutesTable& table, Storage& storage, WallClock clock);

// The digest under which a credential is held (SHA-256, hexadecimal).
std::string credentialDigest(const std::string& auth);

}  // namespace server
