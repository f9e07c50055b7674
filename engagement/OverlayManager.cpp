#include "engagement/OverlayManager.h"

#include "engagement/AssetLibrary.h"
#include "hostbase/settings/DebugConsole.h"
#include "hostbase/settings/SettingText.h"

namespace engagement {
namespace {

std::vector<std::shared_ptr<XMLOverlay>>& registered() {
    static std::vector<std::shared_ptr<XMLOverlay>> list;
    return list;
}

}  // namespace

void OverlayManager::registerOverlay(const std::string& item) {
    hostbase::textDebug("registering overlay:" + item);
    // name[,yAlign,xAlign]
    const auto fields = hostbase::splitText(item, ',');
    auto overlay = XMLOverlay::create(fields[0]);
    if (fields.size() > 1)
        overlay->setAlign(fields.size() > 2 ? fields[2] : XMLOverlay::USE_DEFAULT, fields[1]);
    registered().push_back(std::move(overlay));
}

void OverlayManager::checkOverlaysWithGameLocation(const std::string& location) {
    hostbase::textDebug("Check overlay with location of:" + location);
    for (const auto& overlay : registered()) overlay->checkOverlay(location);
}

const std::vector<std::shared_ptr<XMLOverlay>>& OverlayManager::overlays() {
    return registered();
}

void OverlayManager::resetForTests() {
    registered().clear();
    AssetLibrary::resetForTests();
}

}  // namespace engagement
