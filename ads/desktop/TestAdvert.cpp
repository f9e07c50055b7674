#include "ads/desktop/TestAdvert.h"

#include <algorithm>

#include "runtime/events/MouseEvent.h"
#include "runtime/text/TextField.h"

namespace ads::desktop {

namespace {

std::shared_ptr<runtime::TextField> centredText(const std::string& text, double size,
                                                std::uint32_t colour, bool bold, double width) {
    auto field = std::make_shared<runtime::TextField>();
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setWordWrap(true);
    field->setMultiline(true);
    field->setDefaultTextFormat(runtime::TextFormat("Arial", size, colour, bold, false, "center"));
    field->setWidth(width);
    field->setAutoSize("center");
    field->setText(text);
    return field;
}

}  // namespace

TestAdvert::TestAdvert(const std::string& network, double stageWidth, double stageHeight,
                       std::function<void()> onClose)
    : onClose_(std::move(onClose)) {
    setName(kNamePrefix + network);
    auto& g = graphics();
    g.beginFill(0x000000, 0.7);
    g.drawRect(0, 0, stageWidth, stageHeight);
    g.endFill();

    const double panelW = std::min(560.0, stageWidth - 40);
    const double panelH = std::min(320.0, stageHeight - 40);
    const double px = (stageWidth - panelW) / 2;
    const double py = (stageHeight - panelH) / 2;
    g.lineStyle(3, 0xF2C14E, 1.0);
    g.beginFill(0x1F2A44, 1.0);
    g.drawRoundRect(px, py, panelW, panelH, 24);
    g.endFill();

    const double textW = panelW - 40;
    auto caption = centredText("TEST ADVERT", 18, 0xF2C14E, true, textW);
    caption->setPosition(px + 20, py + 24);
    addChild(caption);
    auto title = centredText(network, 44, 0xFFFFFF, true, textW);
    title->setPosition(px + 20, caption->y() + caption->height() + 12);
    addChild(title);
    auto note = centredText("A stand-in of this network's SDK: no real advert is shown.", 16,
                            0xC8D0E0, false, textW);
    note->setPosition(px + 20, title->y() + title->height() + 12);
    addChild(note);

    // The close button sits below the text, inside the panel.
    auto button = std::make_shared<runtime::Sprite>();
    button->setName(kCloseButtonName);
    const double bw = 160;
    const double bh = 48;
    auto& bg = button->graphics();
    bg.lineStyle(2, 0xFFFFFF, 1.0);
    bg.beginFill(0xC0392B, 1.0);
    bg.drawRoundRect(0, 0, bw, bh, 16);
    bg.endFill();
    auto label = centredText("Close", 22, 0xFFFFFF, true, bw);
    label->setPosition(0, (bh - label->height()) / 2);
    button->addChild(label);
    button->setMouseChildren(false);
    button->setButtonMode(true);
    const double below = note->y() + note->height() + 16;
    button->setPosition(px + (panelW - bw) / 2, std::max(below, py + panelH - bh - 24));
    button->addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event&) { close(); });
    addChild(button);
}

void TestAdvert::close() {
    auto keep = sharedAs<TestAdvert>();
    if (auto* p = parent()) p->removeChild(this);
    if (auto done = std::move(onClose_)) done();
}

}  // namespace ads::desktop
