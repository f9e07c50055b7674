#include "services/SessionMService.h"

#include "hostbase/settings/DebugConsole.h"
#include "services/GameServicesManager.h"

namespace services {

SessionMService::SessionMService()
    : GameServiceProvider("sessionM", "sem", "com.sessionm.extension") {}

std::shared_ptr<SessionMService> SessionMService::create() {
    auto p = std::make_shared<SessionMService>();
    if (!p->supported()) {
        hostbase::textDebug("SessionM:  is not supported on this platform!");
        return p;  // not registered: it takes no further part
    }
    GameServicesManager::addProvider(p);
    return p;
}

}  // namespace services
