/*
 * Registers the desktop backends under the extension ids that the engagement managers use.
 */
#include "engagement/desktop/DesktopExtensions.h"

#include <memory>

#include "engagement/SharingManager.h"
#include "engagement/desktop/DesktopLockScreen.h"
#include "engagement/desktop/DesktopPush.h"
#include "engagement/desktop/DesktopSharing.h"
#include "runtime/extensions/ExtensionRegistry.h"

namespace engagement::desktop {

void installDesktopExtensions() {
    DesktopPush::install();
    DesktopLockScreen::install();
    // Sharing gets a new backend each time this factory runs, while push and lock screen hand out
    // the one object made at install. An unknown context type gets null.
    runtime::ExtensionRegistry::add(
        SharingManager::kExtensionId,
        [](std::string_view type) -> std::shared_ptr<runtime::ExtensionBackend> {
            if (type != SharingManager::kContextType) return nullptr;
            return std::make_shared<DesktopSharing>();
        });
}

}  // namespace engagement::desktop
