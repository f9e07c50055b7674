/*
 * Draws a dimmer over the whole stage and a centred panel, then lays the texts and the button out
 * downwards from the measured text heights. The layout is worked out once, in the constructor,
 * from the stage size passed in. A click on the button and a direct call by the owner both end in
 * close(), which detaches the advert and then runs the owner's callback.
 */
#include "ads/desktop/TestAdvert.h"

#include <algorithm>

#include "runtime/events/MouseEvent.h"
#include "runtime/text/TextField.h"

namespace ads::desktop {

namespace {

// Wraps the text at the given width and lets the field size itself in height, so callers can read
// height() for their layout once this returns.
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

    // The panel fits its text and the button below it, centred on the stage.
    const double panelW = std::min(560.0, stageWidth - 40);
    // Leaves 20 at each side of the text: a stage 1024 wide gives a panel of 560 and texts of 520,
    // one 400 wide gives 360 and 320.
    const double textW = panelW - 40;
    auto caption = centredText("TEST ADVERT", 18, 0xF2C14E, true, textW);
    auto title = centredText(network, 44, 0xFFFFFF, true, textW);
    auto note = centredText("A stand-in of this network's SDK: no real advert is shown.", 16,
                            0xC8D0E0, false, textW);
    constexpr double kPad = 24, kGap = 12, kButtonW = 160, kButtonH = 48;
    // The fixed parts add up to 144 (24 + 12 + 12 + 24 + 48 + 24); the rest is the three text
    // heights. This sum must match the positions set below, or the button no longer sits kPad
    // above the panel's bottom edge.
    const double panelH = kPad + caption->height() + kGap + title->height() + kGap +
                          note->height() + 2 * kGap + kButtonH + kPad;
    const double px = (stageWidth - panelW) / 2;
    // A panel too tall to centre is held 10 below the top edge, so any overflow goes off the
    // bottom.
    const double py = std::max(10.0, (stageHeight - panelH) / 2);
    g.lineStyle(3, 0xF2C14E, 1.0);
    g.beginFill(0x1F2A44, 1.0);
    g.drawRoundRect(px, py, panelW, panelH, 24);
    g.endFill();
    caption->setPosition(px + 20, py + kPad);
    title->setPosition(px + 20, caption->y() + caption->height() + kGap);
    note->setPosition(px + 20, title->y() + title->height() + kGap);
    addChild(caption);
    addChild(title);
    addChild(note);

    auto button = std::make_shared<runtime::Sprite>();
    button->setName(kCloseButtonName);
    auto& bg = button->graphics();
    bg.lineStyle(2, 0xFFFFFF, 1.0);
    bg.beginFill(0xC0392B, 1.0);
    bg.drawRoundRect(0, 0, kButtonW, kButtonH, 16);
    bg.endFill();
    auto label = centredText("Close", 22, 0xFFFFFF, true, kButtonW);
    label->setPosition(0, (kButtonH - label->height()) / 2);
    button->addChild(label);
    // Makes the button itself the target of a click, also where the label covers it.
    button->setMouseChildren(false);
    button->setButtonMode(true);
    button->setPosition(px + (panelW - kButtonW) / 2, note->y() + note->height() + 2 * kGap);
    // A plain pointer, because the button is a child of this advert and a shared one would tie the
    // two in a cycle.
    button->addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event&) { close(); });
    addChild(button);
}

void TestAdvert::close() {
    // Leaving the parent and the owner's callback can each drop a reference to this advert; this
    // one keeps it alive until the function returns.
    auto keep = sharedAs<TestAdvert>();
    if (auto* p = parent()) p->removeChild(this);
    // The callback runs from a local, after the advert has left its parent; an empty one is
    // skipped.
    if (auto done = std::move(onClose_)) done();
}

}  // namespace ads::desktop
