#include "engagement/OverlayManager.h"

#include "hostbase/settings/DebugConsole.h"

namespace engagement {
namespace {

std::vector<std::shared_ptr<Overlay>>& registered() {
    static std::vector<std::shared_ptr<Overlay>> list;
    return list;
}

}  // namespace

void OverlayManager::registerOverlay(const std::string& item) {
    hostbase::textDebug("registering overlay:" + item);
    registered().push_back(std::make_shared<Overlay>(item));
}

void OverlayManager::checkOverlaysWithGameLocation(const std::string& location) {
    hostbase::textDebug("Check overlay with location of:" + location);
    for (const auto& overlay : registered()) overlay->checkLocation(location);
}

const std::vector<std::shared_ptr<Overlay>>& OverlayManager::overlays() {
    return registered();
}

void OverlayManager::resetForTests() {
    registered().clear();
}

}  // namespace engagement
