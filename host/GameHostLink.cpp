/*
 * Forwards overlay and advertising calls to the current game host, looked up anew on each call;
 * with no host the call is logged and dropped, not queued.
 */
#include "host/GameHostLink.h"

#include "host/AppController.h"
#include "host/BridgeCommandHandler.h"
#include "host/GameWrapper.h"
#include "host/QVGameWrapper.h"
#include "hostbase/settings/DebugConsole.h"

namespace host {
namespace {

// The pointer is borrowed from the controller, so use it at once and don't store it.
GameWrapper* currentHost(const std::string& what) {
    const auto& controller = QVGameWrapper::appController;
    GameWrapper* host = controller ? controller->gameWrapper().get() : nullptr;
    if (!host) hostbase::textDebug("No game host yet, dropping " + what);
    return host;
}

}  // namespace

void GameHostLink::notifyGame(const std::string& message) {
    if (auto* host = currentHost("the message " + message)) host->notifyGame(message);
}

void GameHostLink::onOpenAppPurchasePage(const std::string& packageId) {
    if (auto* host = currentHost("the store page of " + packageId))
        host->commands().onOpenAppPurchasePage(packageId);
}

}  // namespace host
