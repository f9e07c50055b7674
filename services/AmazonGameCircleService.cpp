#include "services/AmazonGameCircleService.h"

#include "services/GameServicesManager.h"

namespace services {

AmazonGameCircleService::AmazonGameCircleService()
    : GameServiceProvider("amazongamecircle", "agc", "com.amazon.gamecircle") {}

std::shared_ptr<AmazonGameCircleService> AmazonGameCircleService::create() {
    auto p = std::make_shared<AmazonGameCircleService>();
    GameServicesManager::addProvider(p);
    return p;
}

}  // namespace services
