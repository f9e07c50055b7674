#include "engagement/QuickLaunchManager.h"

#include "engagement/OverlayManager.h"
#include "host/settings/ALSettings.h"
#include "host/settings/DebugConsole.h"
#include "services/NativeExtension.h"

namespace engagement {
namespace {

services::NativeExtension& lockScreen() {
    static services::NativeExtension ext{"com.quillvane.lockscreen", "LockScreen"};
    return ext;
}

}  // namespace

std::shared_ptr<QuickLaunchManager> QuickLaunchManager::INSTANCE;

QuickLaunchManager::QuickLaunchManager() {
    if (!host::ALSettings::is("qui", "true")) return;
    host::textDebug("QuickLaunch Creating");
    active_ = lockScreen().tryCall("init").has_value();
    host::textDebug("QuickLaunch Finished");
}

std::shared_ptr<QuickLaunchManager> QuickLaunchManager::create() {
    INSTANCE = std::make_shared<QuickLaunchManager>();
    return INSTANCE;
}

void QuickLaunchManager::checkOverlaysWithGameLocation(const std::string& state) {
    if (!INSTANCE || !INSTANCE->active_) return;
    if (state != "main_menu") {
        INSTANCE->buttonShown_ = false;
        return;
    }
    lockScreen().tryCall("showOptIn");
    INSTANCE->buttonShown_ = true;
    OverlayManager::checkOverlaysWithGameLocation("showQuickLaunchSettingsOverlay");
}

}  // namespace engagement
