#pragma once
// The GooglePlayGameServices game-services provider (setting `goo`); create() registers it with the
// fan-out.
#include <memory>

#include "services/GameServiceProvider.h"

namespace services {

class GooglePlayGameService : public GameServiceProvider {
  public:
    GooglePlayGameService();
    static std::shared_ptr<GooglePlayGameService> create();
};

}  // namespace services
