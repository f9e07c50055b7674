#include "engagement/RetentionManager.h"

#include "hostbase/settings/ALSettings.h"

namespace engagement {

std::shared_ptr<RetentionManager> RetentionManager::INSTANCE;

RetentionManager::RetentionManager() {
    if (!hostbase::ALSettings::has("eml")) return;
    enabled_ = true;
    listName_ = hostbase::ALSettings::getSubSetting("eml", "list");
}

std::shared_ptr<RetentionManager> RetentionManager::create() {
    INSTANCE = std::make_shared<RetentionManager>();
    return INSTANCE;
}

void RetentionManager::receiveGameState(const std::string& state) {
    if (!INSTANCE || !INSTANCE->enabled_) return;
    INSTANCE->buttonShown_ = state == "main_menu";
}

}  // namespace engagement
