/*
 * Turns a menu item into a button: create() wires roll-over, roll-out and release to handlers that
 * recolour the text, refresh the filters or run the action string. The handlers set mouseIsOver
 * before calling applyFilters, which passes that flag to the base class.
 */
#include "engagement/CustomButton.h"

#include "engagement/ActionManager.h"
#include "engagement/MenuScreen.h"
#include "engagement/MenuScreenManager.h"
#include "hostbase/settings/GameConfig.h"
#include "hostbase/settings/SettingText.h"
#include "runtime/events/MouseEvent.h"

namespace engagement {

void CustomButton::create() {
    MenuItemBase::create();
    addEventListener(runtime::MouseEvent::ROLL_OVER, [this](runtime::Event&) { buttonOver(); });
    addEventListener(runtime::MouseEvent::ROLL_OUT, [this](runtime::Event&) { buttonOut(); });
    addEventListener(runtime::MouseEvent::MOUSE_UP, [this](runtime::Event& e) { buttonClick(e); });
    setButtonMode(true);
    setUseHandCursor(true);
    setTabEnabled(false);
    setTabChildren(false);
}

void CustomButton::applyFilters() {
    MenuItemBase::applyFilters(mouseIsOver);
}

void CustomButton::buttonOver() {
    mouseIsOver = true;
    if (isText()) setTextColour(parseColour(myRolloverColor, 0xFF0000));
    applyFilters();
}

void CustomButton::buttonOut() {
    mouseIsOver = false;
    if (isText()) setTextColour(parseColour(myColor, 0));
    applyFilters();
}

void CustomButton::buttonClick(runtime::Event& event) {
    // A piece may show another menu, which drops this button's menu; the dispatch holds the
    // button and its containers until the release is over.
    const std::string overlayName = screen_.parentMenuName;
    for (auto piece : hostbase::splitText(myAction, ';')) {
        // Replaced just before each piece runs, so the lookup comes after the effects of earlier
        // pieces.
        piece = hostbase::GameConfig::replaceText(piece);
        const std::string plain = MenuScreenManager::MENU_ACTION;
        // Puts the overlay's name directly behind the first occurrence of the menu action, ahead
        // of any text that follows it.
        if (const auto at = piece.find(plain); at != std::string::npos)
            piece.insert(at + plain.size(), overlayName);
        ActionManager::doAction(piece);
    }
    event.stopImmediatePropagation();
}

}  // namespace engagement
