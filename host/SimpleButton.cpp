/*
 * Builds a button from drawn graphics and two text fields, sized once in the constructor from the
 * measured label. The command supplies the text at that moment, so a later change of its label
 * does not show. A null command gives an empty label and a click that does nothing.
 */
#include "host/SimpleButton.h"

#include "runtime/events/MouseEvent.h"
#include "runtime/text/TextField.h"

namespace host {

using hostbase::ICommand;

namespace {

std::shared_ptr<runtime::TextField> label(const std::string& text, std::uint32_t colour) {
    auto field = std::make_shared<runtime::TextField>();
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setDefaultTextFormat(runtime::TextFormat("Arial", 20, colour));
    field->setAutoSize("left");
    field->setText(text);
    return field;
}

}  // namespace

SimpleButton::SimpleButton(std::shared_ptr<ICommand> cmd) : cmd_(std::move(cmd)) {
    const std::string text = cmd_ ? cmd_->getLabel() : "";
    const auto shadow = label(text, 0x2D2D2D);
    const auto front = label(text, 0xFFFFFF);
    const double w = front->width();
    const double h = front->height();
    auto& g = graphics();
    g.lineStyle(2, 0x1C501B, 1.0);
    // Top to bottom over the box.
    const auto box = runtime::Matrix::createGradientBox(1.2 * w, 1.2 * h, 3.14159265358979 / 2);
    g.beginGradientFill(runtime::gfx::GradientType::Linear,
                        {0x3DA745, 0xC6E8C4, 0xB4E1B3, 0x40913C, 0x276128}, {1, 1, 1, 1, 1},
                        {0, 15, 130, 135, 255}, box);
    g.drawRoundRect(0, 0, 1.2 * w, 1.2 * h, 0.4 * h);
    g.endFill();
    // The box is 1.2 times the text each way, so an offset of a tenth centres it: a 100 by 20
    // label gets a 120 by 24 box and sits at (10, 2), its shadow at (8, 4).
    front->setX(0.1 * w);
    front->setY(0.1 * h);
    shadow->setX(front->x() - 2);
    shadow->setY(front->y() + 2);
    // Added before the front label so that it lies beneath it.
    addChild(shadow);
    addChild(front);
    setMouseChildren(false);
    setButtonMode(true);
    setUseHandCursor(true);
    addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event&) {
        if (cmd_) cmd_->execute();
    });
}

}  // namespace host
