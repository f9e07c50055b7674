#include "ads/InGameAd.h"

#include "hostbase/context/AppContext.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/storage/AppStorage.h"
#include "runtime/time/Loop.h"

namespace ads {

InGameAd::InGameAd(runtime::Stage& stage, std::shared_ptr<hostbase::AppContext> ctx,
                   std::string advertId)
    : stage_(stage),
      ctx_(std::move(ctx)),
      advertId_(std::move(advertId)),
      banner_(std::make_shared<runtime::Sprite>()) {
    log = [](const std::string&, int) {};
}

InGameAd::~InGameAd() {
    if (banner_->parent()) banner_->parent()->removeChild(banner_);
}

void InGameAd::loadAndShowAd(int x, int y) {
    if (shutDown_) return;
    banner_->setX(x);
    banner_->setY(y);
    // The web feed needs the maker's site; only a packaged feed can load here.
    const std::string feed = ctx_ ? ctx_->localAdURL : std::string();
    if (!runtime::PackageFiles::exists(feed)) {
        log("InGameAd: no house-advert feed for " + advertId_, 2);
        return;
    }
    loaded_ = true;
    showAd();
}

void InGameAd::showAd() {
    if (shutDown_ || !loaded_) return;
    stage_.addChildAt(banner_, std::min(1, stage_.numChildren()));
}

void InGameAd::hideAd() {
    if (shutDown_) return;
    if (banner_->parent()) banner_->parent()->removeChild(banner_);
}

void InGameAd::showNextAd() {
    if (shutDown_ || !loaded_) return;
}

void InGameAd::shutdownAd() {
    if (banner_->parent()) banner_->parent()->removeChild(banner_);
    shutDown_ = true;
}

}  // namespace ads
