/*
 * Draws the update screen from shapes and text in fixed design coordinates, then scales the whole
 * sprite to the stage. The constructor builds the parts back to front: background, titles, skip
 * button, bar. The background and the bar are cleared and redrawn on each change, while the other
 * parts are built once. The owner feeds in progress, listens for the skip event and ends with
 * destroy.
 */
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

constexpr double kDesignWidth = 600;
constexpr double kDesignHeight = 1024;

}  // namespace

DailyLevelUpdaterUI::DailyLevelUpdaterUI()
    : background_(std::make_shared<runtime::Shape>()),
      bar_(std::make_shared<runtime::Shape>()),
      skip_(std::make_shared<runtime::Sprite>()) {
    setName("dailyLevelUpdate");
    // Covers just the design area until fitTo supplies the real stage size.
    drawBackground(0, 0, kDesignWidth, kDesignHeight);
    addChild(background_);
    addChild(label("Daily Levels", 60, 128, 450));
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
    // Makes the button itself the target of a click, whichever of its parts lies under the
    // pointer.
    skip_->setMouseChildren(false);
    skip_->addEventListener(runtime::MouseEvent::CLICK,
                            [this](runtime::Event&) { dispatchEvent(runtime::Event(EVENT_SKIP)); });
    addChild(skip_);

    bar_->setX(PROGRESSBAR_X);
    bar_->setY(PROGRESSBAR_Y);
    addChild(bar_);
    setProgress(0);
}

// The background picture: a night-blue screen with a title board around the bar.
void DailyLevelUpdaterUI::drawBackground(double x, double y, double width, double height) {
    auto& g = background_->graphics();
    // Clearing first lets fitTo redraw without stacking pictures. Only the night-blue rectangle
    // follows the arguments; the leaf and the board keep their design positions.
    g.clear();
    g.beginFill(0x1B2A4A);
    g.drawRect(x, y, width, height);
    g.endFill();
    // A day-calendar leaf above the title.
    g.beginFill(0xFFFFFF);
    g.drawRoundRect(220, 260, 160, 150, 20);
    g.endFill();
    g.beginFill(0xD9493B);
    g.drawRoundRect(220, 260, 160, 44, 20);
    // Squares off the lower corners of the red header: the rounded shape spans 260 to 304, and
    // this strip covers its last 20 units.
    g.drawRect(220, 284, 160, 20);
    g.endFill();
    g.beginFill(0x2E4A7D);
    // Twelve day boxes: columns start at 238, 272, 306 and 340, so the last ends at 362 and leaves
    // 18 units on both sides of the leaf.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) g.drawRect(238 + col * 34, 318 + row * 28, 22, 18);
    g.endFill();
    g.beginFill(0x2E4A7D);
    g.drawRoundRect(60, 640, 480, 200, 24);
    g.endFill();
}

void DailyLevelUpdaterUI::fitTo(double stageWidth, double stageHeight) {
    // An empty stage would give a zero scale and a division by zero below, so the previous layout
    // stays.
    if (stageWidth <= 0 || stageHeight <= 0) return;
    // The smaller ratio keeps the whole design visible. A 1200 x 1024 stage gives min(2, 1) = 1
    // and an x of 300.
    const double scale = std::min(stageWidth / kDesignWidth, stageHeight / kDesignHeight);
    setScaleX(scale);
    setScaleY(scale);
    setX((stageWidth - kDesignWidth * scale) / 2);
    setY((stageHeight - kDesignHeight * scale) / 2);
    // Converts the stage's rectangle into this sprite's own units: in that example the background
    // starts at -300 and is 1200 wide.
    drawBackground(-x() / scale, -y() / scale, stageWidth / scale, stageHeight / scale);
}

void DailyLevelUpdaterUI::setProgress(double progress) {
    // Out-of-range values are clamped so the white fill stays inside its track; 0.25 fills 72 of
    // the 288 units.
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
    // Leaving the parent may drop its reference, so the caller must hold one of its own across
    // this call.
    if (parent()) parent()->removeChild(this);
}

}  // namespace engagement
