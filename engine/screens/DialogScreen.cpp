/*
 * Builds a dialog in a fixed order: the table is wrapped in its root element and set before the
 * scene is created, the texts are added over it, the screen is moved, and last the click-catching
 * sheet goes beneath. Clicks then pass through btnClick as plain payloads. The free helpers for
 * table entries, locking and covering take what they work on as arguments, so other screens can
 * use them too.
 */
#include "engine/screens/DialogScreen.h"

#include <cstdio>

#include "engine/core/Constants.h"
#include "engine/screens/Settings.h"
#include "runtime/display/Shape.h"

namespace engine {

std::string assetXml(std::string_view type, std::string_view name, std::string_view btnName,
                     double x, double y, double scale) {
    char numbers[96];
    // %g keeps six significant digits, so 1234.567 is written as 1234.57. Four such numbers of at
    // most 13 characters plus 23 of fixed text need 76 bytes with the terminator, which fits in
    // 96.
    std::snprintf(numbers, sizeof numbers, R"(pX="%g" pY="%g" sX="%g" sY="%g")", x, y, scale,
                  scale);
    std::string xml =
        "<asset type=\"" + std::string(type) + "\" name=\"" + std::string(name) + "\"";
    // Only a "g" entry may go without the attribute; other types get btnName even when it is
    // empty.
    if (!btnName.empty() || type != "g") xml += " btnName=\"" + std::string(btnName) + "\"";
    return xml + " " + numbers + " alpha=\"1\" rot=\"0\"/>\n";
}

DialogScreen::DialogScreen(std::string_view name, const std::string& table,
                           const std::vector<ScreenText>& texts,
                           std::shared_ptr<const runtime::SymbolLibrary> library)
    : BaseScene(std::move(library)) {
    setName(std::string(name));
    setTable("<data>\n" + table + "</data>");
    createScene();
    for (const ScreenText& t : texts) {
        texts_.push_back(makeScreenText(t, t.text));
        addChild(texts_.back());
    }
    // 512 and 300 are half the 1024 by 600 design space: a scene 1280 wide would put the screen at
    // x = 128.
    setX(Constants::SCENE_WIDTH / 2 - 512);
    setY(Constants::SCENE_HEIGHT / 2 - 300);
    // Must follow the move above, because the sheet is drawn from the screen's final position.
    coverScene(*this);
}

DialogScreen::DialogScreen(std::string_view name, const DialogLayout& layout,
                           std::shared_ptr<const runtime::SymbolLibrary> library)
    : DialogScreen(name, layout.table, layout.texts, std::move(library)) {}

void DialogScreen::btnClick(runtime::Event& event) {
    sendButtonPayload(event);
}

void lockButton(runtime::DisplayObject& button, double fraction, std::uint32_t colour) {
    button.setColorTransform(fraction >= 1 ? runtime::ColorTransform::fullTint(colour)
                                           : runtime::ColorTransform::tint(colour, fraction));
    button.setMouseEnabled(false);
    // Switching off the button alone would leave its children open to the mouse, so a container's
    // children are switched off as well.
    if (auto* c = dynamic_cast<runtime::DisplayObjectContainer*>(&button))
        c->setMouseChildren(false);
}

void coverScene(runtime::DisplayObjectContainer& screen) {
    auto sheet = std::make_shared<runtime::Shape>();
    sheet->graphics().beginFill(0x000000, 0);
    // Drawn in the screen's own coordinates: with the screen at x = 128 the sheet starts at -128,
    // which is the scene's left edge.
    sheet->graphics().drawRect(-screen.x(), -screen.y(), Constants::SCENE_WIDTH,
                               Constants::SCENE_HEIGHT);
    sheet->graphics().endFill();
    // Index 0 keeps the sheet under the buttons, so they still get their clicks first.
    screen.addChildAt(std::move(sheet), 0);
}

void DialogScreen::lock(std::string_view button, double fraction, std::uint32_t colour) {
    // A name the table doesn't have is ignored.
    if (const auto b = part(button)) lockButton(*b, fraction, colour);
}

}  // namespace engine
