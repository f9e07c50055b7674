#include "engagement/DailyLevelUpdater.h"

#include <exception>

#include "runtime/core/Log.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Loop.h"

namespace engagement {

DailyLevelUpdater::DailyLevelUpdater(runtime::Stage& stage, std::string gameName,
                                     std::function<void()> done)
    : screen_(std::make_shared<runtime::Sprite>()),
      gameName_(std::move(gameName)),
      done_(std::move(done)) {
    screen_->setName("dailyLevelUpdate");
    stage.addChild(screen_);
    std::weak_ptr<bool> alive = alive_;
    runtime::Loop::current().callLater(0, [this, alive] {
        if (alive.expired()) return;
        runtime::logWarning("DailyLevelUpdater", "no daily-level server: the manifest of " +
                                                     gameName_ + " cannot be loaded");
        finish();
    });
}

DailyLevelUpdater::~DailyLevelUpdater() {
    if (screen_ && screen_->parent()) screen_->parent()->removeChild(screen_);
}

void DailyLevelUpdater::finish() {
    if (finished_) return;
    finished_ = true;
    if (screen_->parent()) screen_->parent()->removeChild(screen_);
    try {
        if (done_) done_();
    } catch (const std::exception&) {
        // A failure of the caller's continuation is dropped.
    }
}

}  // namespace engagement
