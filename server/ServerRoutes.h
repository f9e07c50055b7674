#pragma once
// Every route qvserver answers, on one table: the game-data server's, the device store's, the
// coins server's, the daily-level files, the more-games page and the house-advert feed.
#include "server/http/Routes.h"
#include "server/http/WallClock.h"
#include "server/storage/Storage.h"

namespace server {

// The storage must outlive the table.
RoutesTable makeServerRoutes(Storage& storage, WallClock clock = systemClock());
RoutesTable makeServerRoutes(Storage&&, WallClock = {}) = delete;

}  // namespace server
