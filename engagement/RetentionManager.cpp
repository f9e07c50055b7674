#include "engagement/RetentionManager.h"

#include "host/settings/ALSettings.h"

namespace engagement {

std::shared_ptr<RetentionManager> RetentionManager::INSTANCE;

RetentionManager::RetentionManager() {
    if (!host::ALSettings::has("eml")) return;
    enabled_ = true;
    listName_ = host::ALSettings::getSubSetting("eml", "list");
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
