#pragma once
// The amazongamecircle game-services provider (setting `agc`); create() registers it with the
// fan-out.
#include <memory>

#include "services/GameServiceProvider.h"

namespace services {

class AmazonGameCircleService : public GameServiceProvider {
  public:
    AmazonGameCircleService();
    static std::shared_ptr<AmazonGameCircleService> create();
};

}  // namespace services
