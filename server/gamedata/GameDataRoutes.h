#pragma once
// The game-data server's routes: statistics ("/api/logStat"), newsletter subscriptions
// ("/api/subscribe") and install reports ("/api/logInstall").
#include <cstddef>

#include "server/http/Routes.h"
#include "server/http/WallClock.h"
#include "server/storage/Storage.h"

namespace server {

struct GameDataLimits {
    static constexpr std::size_t kIdBytes = 128;     // game_id, device, context
    static constexpr std::size_t kDataBytes = 2048;  // a stat's data
    static constexpr std::size_t kNameBytes = 256;   // a subscriber's name
    static constexpr std::size_t kEmailBytes = 254;
    static constexpr std::size_t kReportBytes = 16 * 1024;  // an install report's body
    static constexpr std::size_t kPackageBytes = 256;
    static constexpr std::size_t kReferralBytes = 4096;  // tag, data and each referrer value
    static constexpr std::size_t kReferrerKeys = 64;
};

// The storage must outlive the table.
void addStatRoutes(RoutesTable& table, Storage& storage, WallClock clock);
void addInstallRoutes(RoutesTable& table, Storage& storage, WallClock clock);

}  // namespace server
