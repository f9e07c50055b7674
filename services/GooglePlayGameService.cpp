#include "services/GooglePlayGameService.h"

#include "services/GameServicesManager.h"

namespace services {

GooglePlayGameService::GooglePlayGameService()
    : GameServiceProvider("GooglePlayGameServices", "goo", "com.google.playgames", "GooglePlay") {}

std::shared_ptr<GooglePlayGameService> GooglePlayGameService::create() {
    auto p = std::make_shared<GooglePlayGameService>();
    GameServicesManager::addProvider(p);
    return p;
}

}  // namespace services
