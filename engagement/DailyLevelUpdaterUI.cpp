#include "engagement/DailyLevelUpdaterUI.h"

#include <algorithm>

#include "runtime/display/Shape.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/text/TextField.h"

namespace engagement {

namespace {

std::shared_ptr<runtime::TextField> label(const std::string& text, double size, double x,
                                          double y) {
    auto field = std::make_shared<runtime::TextField>();
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setDefaultTextFormat(runtime::TextFormat("Arial", size, 0xFFFFFF, true));
    field->setAutoSize("left");
    field->setText(text);
    field->setX(x);
    field->setY(y);
    return field;
}

}  // namespace

DailyLevelUpdaterUI::DailyLevelUpdaterUI()
    : background_(std::make_shared<runtime::Shape>()),
      bar_(std::make_shared<runtime::Shape>()),
      skip_(std::make_shared<runtime::Sprite>()) {
    setName("dailyLevelUpdate");
    // The background picture: a night-blue screen with a title board.
    auto& g = background_->graphics();
    g.beginFill(0x1B2A4A);
    g.drawRect(0, 0, 600, 1024);
    g.endFill();
    g.beginFill(0x2E4A7D);
    g.drawRoundRect(60, 640, 480, 200, 24);
    g.endFill();
    addChild(background_);
    addChild(label("New levels are on their way", 26, 110, 680));

    auto& s = skip_->graphics();
    s.beginFill(0xE8A33C);
    s.drawRoundRect(0, 0, 110, 43, 14);
    s.endFill();
    skip_->addChild(label("Skip", 20, 32, 9));
    skip_->setX(BUTTON_X);
    skip_->setY(BUTTON_Y);
    skip_->setName("skip");
    skip_->setButtonMode(true);
    skip_->setUseHandCursor(true);
    skip_->setMouseChildren(false);
    skip_->addEventListener(runtime::MouseEvent::CLICK,
                            [this](runtime::Event&) { dispatchEvent(runtime::Event(EVENT_SKIP)); });
    addChild(skip_);

    bar_->setX(PROGRESSBAR_X);
    bar_->setY(PROGRESSBAR_Y);
    addChild(bar_);
    setProgress(0);
}

void DailyLevelUpdaterUI::setProgress(double progress) {
    progress_ = std::clamp(progress, 0.0, 1.0);
    auto& g = bar_->graphics();
    g.clear();
    g.beginFill(0x000000, 0.8);
    g.drawRect(0, 0, PROGRESSBAR_W, PROGRESSBAR_H);
    g.endFill();
    g.beginFill(0xFFFFFF, 1.0);
    g.drawRect(0, 0, PROGRESSBAR_W * progress_, PROGRESSBAR_H);
    g.endFill();
}

void DailyLevelUpdaterUI::destroy() {
    skip_->removeEventListeners(runtime::MouseEvent::CLICK);
    removeChildren();
    if (parent()) parent()->removeChild(this);
}

}  // namespace engagement
