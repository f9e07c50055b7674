/*
 * Collects the routes by handing one table to each area's add function in turn, along with the
 * storage and clock where that area takes them.
 */
#include "server/ServerRoutes.h"

#include "server/ads/AdRoutes.h"
#include "server/adverts/AdvertRoutes.h"
#include "server/coins/CoinsRoutes.h"
#include "server/daily/DailyLevelRoutes.h"
#include "server/gamedata/GameDataRoutes.h"
#include "server/moregames/MoreGamesRoutes.h"
#include "server/store/StoreRoutes.h"

namespace server {

// One storage reference goes to all areas but the more-games page, so they share its data.
RoutesTable makeServerRoutes(Storage& storage, WallClock clock) {
    RoutesTable table;
    addStatRoutes(table, storage, clock);
    addInstallRoutes(table, storage, clock);
    addStoreRoutes(table, storage, clock);
    addMoreGamesRoutes(table);
    addAdRoutes(table, storage);
    addCoinsRoutes(table, storage, clock);
    addDailyLevelRoutes(table, storage);
    addAdvertRoutes(table, storage);
    return table;
}

}  // namespace server
