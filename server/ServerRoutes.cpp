#include "server/ServerRoutes.h"

#include "server/adverts/AdvertRoutes.h"
#include "server/gamedata/GameDataRoutes.h"
#include "server/moregames/MoreGamesRoutes.h"
#include "server/store/StoreRoutes.h"

namespace server {

RoutesTable makeServerRoutes(Storage& storage, WallClock clock) {
    RoutesTable table;
    addStatRoutes(table, storage, clock);
    addInstallRoutes(table, storage, clock);
    addStoreRoutes(table, storage, clock);
    addMoreGamesRoutes(table);
    addAdvertRoutes(table, storage);
    return table;
}

}  // namespace server
