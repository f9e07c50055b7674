#include "services/LootsieService.h"

#include "hostbase/settings/ALSettings.h"
#include "services/GameServicesManager.h"

namespace services {

LootsieService::LootsieService()
    : GameServiceProvider("lootsie", "lts", "com.vyk.LootsieExtension") {
    if (const auto timer = hostbase::ALSettings::getSubSetting("lts", "timer")) {
        const double ms = runtime::Value::parseNumber(*timer);
        if (ms > 0) periodMs_ = ms;
    }
}

std::shared_ptr<LootsieService> LootsieService::create() {
    auto p = std::make_shared<LootsieService>();
    GameServicesManager::addProvider(p);
    return p;
}

void LootsieService::toggleTimer(bool on) {
    if (timer_) timer_->stop();
    if (!on) return;
    if (!timer_) timer_ = std::make_shared<runtime::Timer>(periodMs_);
    timer_->reset();
    timer_->start();
}

}  // namespace services
