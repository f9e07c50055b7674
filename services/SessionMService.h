#pragma once
// The sessionM game-services provider (setting `sem`); create() registers it with the fan-out.
#include <memory>

#include "services/GameServiceProvider.h"

namespace services {

class SessionMService : public GameServiceProvider {
  public:
    SessionMService();
    static std::shared_ptr<SessionMService> create();
};

}  // namespace services
