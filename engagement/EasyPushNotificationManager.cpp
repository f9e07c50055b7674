#include "engagement/EasyPushNotificationManager.h"

#include "host/context/QVGameWrapperStatics.h"
#include "host/settings/DebugConsole.h"
#include "services/NativeExtension.h"

namespace engagement {

std::shared_ptr<EasyPushNotificationManager> EasyPushNotificationManager::INSTANCE;

EasyPushNotificationManager::EasyPushNotificationManager() {
    if (const auto& ctx = host::QVGameWrapperStatics::ctx) linkHandler_ = ctx->urlHandler;
    static services::NativeExtension push{"com.quillvane.push", "EasyPush"};
    if (!push.available()) {
        host::textDebug("Push is not supported or is turned off...");
        return;
    }
    started_ = push.tryCall("init").has_value();
}

std::shared_ptr<EasyPushNotificationManager> EasyPushNotificationManager::create() {
    INSTANCE = std::make_shared<EasyPushNotificationManager>();
    return INSTANCE;
}

}  // namespace engagement
