/*
 * Connects extension ids to factories that build the desktop backends. One call at start fills the
 * registry; a backend is built later, when a factory is asked for a context of its type. The
 * device id and referral backends share a single DesktopDeviceId, so both start from the same id.
 */
#include "services/desktop/DesktopExtensions.h"

#include <memory>
#include <string_view>

#include "runtime/extensions/ExtensionRegistry.h"
#include "runtime/storage/StorageRoots.h"
#include "services/AmazonGameCircleService.h"
#include "services/GooglePlayGameService.h"
#include "services/JUTO.h"
#include "services/LootsieService.h"
#include "services/ReferralExtension.h"
#include "services/SessionMService.h"
#include "services/TrackingManager.h"
#include "services/WrapperTools.h"
#include "services/desktop/DesktopAnalytics.h"
#include "services/desktop/DesktopGameServices.h"
#include "services/desktop/DesktopJuto.h"
#include "services/desktop/DesktopReferral.h"
#include "services/desktop/DesktopWrapperTools.h"

namespace services::desktop {
namespace {

// Serves one context type; another gets no context.
template <class Make>
runtime::ExtensionFactory serving(std::string_view type, Make make) {
    // The type is copied into a std::string because the factory outlives this call, and a
    // string_view would depend on the caller's text staying alive.
    return [type = std::string(type),
            make](std::string_view asked) -> std::shared_ptr<runtime::ExtensionBackend> {
        // make runs once per matching request, so two contexts get two separate backends with
        // their own state.
        if (asked != type) return nullptr;
        return make();
    };
}

}  // namespace

void installDesktopExtensions() {
    using runtime::ExtensionRegistry;
    const auto root = runtime::storageRoot();
    // Nothing is read here: the file is opened at the first id() call. The lambdas hold the shared
    // pointer, which keeps the object alive after this function returns.
    const auto deviceId = std::make_shared<DesktopDeviceId>(root / "device-id");
    ExtensionRegistry::add(JUTO::kExtensionId, serving(JUTO::kContextType, [deviceId] {
                               return std::make_shared<DesktopJuto>(deviceId);
                           }));
    // The application folders are worked out at each creation, so they follow the environment of
    // that moment.
    ExtensionRegistry::add(WrapperTools::kExtensionId, serving(WrapperTools::kContextType, [] {
                               return std::make_shared<DesktopWrapperTools>(
                                   DesktopWrapperTools::standardApplicationFolders());
                           }));
    // root is captured by value, since the lambda runs after this function's locals are gone.
    ExtensionRegistry::add(
        ReferralExtension::kExtensionId, serving(ReferralExtension::kContextType, [deviceId, root] {
            return std::make_shared<DesktopReferral>(deviceId, root / "install-referrer");
        }));
    ExtensionRegistry::add(TrackingManager::kGoogleExtensionId,
                           serving(TrackingManager::kGoogleContextType,
                                   [] { return std::make_shared<DesktopGoogleAnalytics>(); }));
    // A new Flurry backend starts without a session, whatever an earlier one had open.
    ExtensionRegistry::add(TrackingManager::kFlurryExtensionId,
                           serving(TrackingManager::kFlurryContextType,
                                   [] { return std::make_shared<DesktopFlurry>(); }));
    ExtensionRegistry::add(GooglePlayGameService::kExtensionId,
                           serving("", [] { return std::make_shared<DesktopGooglePlayGames>(); }));
    ExtensionRegistry::add(AmazonGameCircleService::kExtensionId,
                           serving("", [] { return std::make_shared<DesktopGameCircle>(); }));
    ExtensionRegistry::add(LootsieExtension::extensionID,
                           serving("", [] { return std::make_shared<DesktopLootsie>(); }));
    ExtensionRegistry::add(SessionMService::kExtensionId,
                           serving("", [] { return std::make_shared<DesktopSessionM>(); }));
}

}  // namespace services::desktop
