#include "engagement/QuickLaunchManager.h"

#include "engagement/OverlayManager.h"
#include "hostbase/NativeExtension.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"

namespace engagement {
namespace {

hostbase::NativeExtension& lockScreen() {
    static hostbase::NativeExtension ext{"com.quillvane.lockscreen", "LockScreen"};
    return ext;
}

}  // namespace

std::shared_ptr<QuickLaunchManager> QuickLaunchManager::INSTANCE;

QuickLaunchManager::QuickLaunchManager() {
    if (!hostbase::ALSettings::is("qui", "true")) return;
    hostbase::textDebug("QuickLaunch Creating");
    active_ = lockScreen().tryCall("init").has_value();
    hostbase::textDebug("QuickLaunch Finished");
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
