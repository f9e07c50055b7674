/*
 * Hands the link handlers' two requests straight to static service calls, keeping no state and
 * changing no argument.
 */
#include "host/LinkServices.h"

#include "services/QVGameDataAPI.h"
#include "services/WrapperTools.h"

namespace host {

void LinkServices::logStat(int stat, std::string_view data) {
    services::QVGameDataAPI::logStat(stat, data);
}

void LinkServices::launchNabiStore(std::string_view appId) {
    services::WrapperTools::launchNabiStore(appId);
}

}  // namespace host
