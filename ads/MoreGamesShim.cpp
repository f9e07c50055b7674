#include "ads/MoreGamesShim.h"

#include <exception>

#include "hostbase/context/AppContext.h"
#include "runtime/core/Log.h"
#include "runtime/display/Graphics.h"
#include "runtime/events/MouseEvent.h"
#include "services/QVGameDataAPI.h"

namespace ads {

MoreGamesShim::MoreGamesShim(runtime::Rectangle rect, std::shared_ptr<hostbase::ICommand> close,
                             std::shared_ptr<hostbase::AppContext> ctx, std::string gameId,
                             std::string baseAddress)
    : rect_(rect),
      close_(std::move(close)),
      ctx_(std::move(ctx)),
      gameId_(std::move(gameId)),
      baseAddress_(std::move(baseAddress)) {}

void MoreGamesShim::init() {
    graphics().beginFill(0x000000, 1);
    graphics().drawRect(rect_.x, rect_.y, rect_.width, rect_.height);
    graphics().endFill();
    addEventListener(runtime::Event::ADDED_TO_STAGE, [this](runtime::Event&) { shown(); });
    addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event&) {
        if (close_) close_->execute();
    });
}

std::string MoreGamesShim::pageAddress() const {
    const std::string base = !baseAddress_.empty() ? baseAddress_
                             : ctx_                ? ctx_->moreGamesBaseURL
                                                   : std::string();
    return base + "?g=" + gameId_;
}

void MoreGamesShim::shown() {
    try {
        services::QVGameDataAPI::logStat(3);
    } catch (const std::exception& e) {
        runtime::logWarning("MoreGamesShim", e.what());
    }
    runtime::logWarning("MoreGamesShim", "no more-games server: " + pageAddress() +
                                             " cannot load; a tap closes the page");
}

}  // namespace ads
