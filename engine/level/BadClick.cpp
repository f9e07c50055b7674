/*
 * Builds a short-lived text pop-up, runs one tween on it and detaches it when the tween ends.
 * create is the way in, because start needs the object to be owned by a shared_ptr already, which
 * is not yet so in the constructor. The tween's completion leads to finish, the last step.
 */
#include "engine/level/BadClick.h"

#include <cmath>
#include <string>

#include "engine/core/Constants.h"
#include "engine/level/PanelHo.h"
#include "runtime/time/Tween.h"

namespace engine {

std::shared_ptr<BadClick> BadClick::create(bool penalty) {
    auto popup = std::make_shared<BadClick>(penalty);
    popup->start();
    return popup;
}

BadClick::BadClick(bool penalty) : penalty_(penalty) {
    setMouseEnabled(false);
    setMouseChildren(false);
    const std::string words = penalty ? std::to_string(penality) : "+" + std::to_string(premia);
    text_ = std::make_shared<Text>(words, Constants::rules().popupFont, 26, 1,
                                   penalty ? 0xFF0000 : 0x00FF00);
    addChild(text_);
    text_->setX(std::trunc(width() / 2));
    text_->setY(std::trunc(height() / 2));
}

void BadClick::start() {
    std::weak_ptr<BadClick> weak = sharedAs<BadClick>();
    runtime::TweenVars vars;
    if (penalty_) {
        vars.props = {{"scaleX", 2}, {"scaleY", 2}};
    } else {
        // height() is read here, before the growth, so a pop-up 30 high heads for y 505.
        vars.props = {
            {"scaleX", 2}, {"scaleY", 2}, {"alpha", 0.3}, {"x", 880}, {"y", 535 - height()}};
    }
    vars.onComplete = [weak] {
        // The locked pointer keeps the object alive until finish returns, even if its parent held
        // the last reference.
        if (const auto popup = weak.lock()) popup->finish();
    };
    runtime::Tween::to(sharedAs<BadClick>(), penalty_ ? 0.7 : 1.2, std::move(vars));
}

void BadClick::finish() {
    // A panel destroyed meanwhile is not there to pulse.
    if (PanelHo* panel = PanelHo::instance()) panel->animScoreFieldUp();
    runtime::Tween::killTweensOf(this);
    if (text_) removeChild(text_);
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace engine
