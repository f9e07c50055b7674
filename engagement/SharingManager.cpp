#include "engagement/SharingManager.h"

#include "runtime/core/Log.h"

namespace engagement {

std::shared_ptr<SharingManager> SharingManager::INSTANCE;

std::shared_ptr<SharingManager> SharingManager::create() {
    INSTANCE = std::make_shared<SharingManager>();
    return INSTANCE;
}

void SharingManager::shareImage(const runtime::BitmapData&, const std::string& title,
                                const std::string&) {
    runtime::logInfo("SharingManager",
                     "no share sheet on this device: picture not shared (" + title + ")");
}

void SharingManager::shareText(const std::string& title, const std::string&) {
    runtime::logInfo("SharingManager",
                     "no share sheet on this device: text not shared (" + title + ")");
}

}  // namespace engagement
