/*
 * Starts the push extension once per manager and remembers whether that worked. The link handler
 * is taken from the store context at construction, so a context set later is not picked up.
 */
#include "engagement/EasyPushNotificationManager.h"

#include "hostbase/NativeExtension.h"
#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/settings/DebugConsole.h"

namespace engagement {

std::shared_ptr<EasyPushNotificationManager> EasyPushNotificationManager::INSTANCE;

EasyPushNotificationManager::EasyPushNotificationManager() {
    if (const auto& ctx = hostbase::QVGameWrapperStatics::ctx) linkHandler_ = ctx->urlHandler;
    // Shared by all managers: the extension object is created on the first construction only.
    static hostbase::NativeExtension push{"com.quillvane.push", "EasyPush"};
    if (!push.available()) {
        hostbase::textDebug("Push is not supported or is turned off...");
        return;
    }
    started_ = push.tryCall("init").has_value();
}

std::shared_ptr<EasyPushNotificationManager> EasyPushNotificationManager::create() {
    // A repeated call replaces the shared instance and initialises push again.
    INSTANCE = std::make_shared<EasyPushNotificationManager>();
    return INSTANCE;
}

}  // namespace engagement
