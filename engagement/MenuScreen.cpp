/*
 * Builds a menu's items from its definition node and runs the enter actions only after the last
 * item is in place; dispose takes the items down again, last to first.
 */
#include "engagement/MenuScreen.h"

#include "engagement/ActionManager.h"
#include "engagement/MenuItem.h"
#include "runtime/core/Xml.h"

namespace engagement {

MenuScreen::MenuScreen(pugi::xml_node rData, std::string pName)
    : parentMenuName(std::move(pName)), renderData(rData) {}

void MenuScreen::renderMenu() {
    if (!renderData) return;
    for (const auto& node : runtime::childrenNamed(renderData, "item")) {
        auto holder = std::make_shared<MenuItem>(*this, node);
        holder->createItem();
        menuList.push_back(holder);
        addChild(holder);
    }
    // As written: enter actions get neither placeholders filled nor the overlay's name.
    for (const auto& node : runtime::childrenNamed(renderData, "enterAction"))
        ActionManager::doAction(runtime::attributeText(node, "action").value_or(""));
}

void MenuScreen::dispose() {
    while (!menuList.empty()) {
        // This copy keeps the item alive after pop_back until it has been disposed and removed.
        const auto holder = menuList.back();
        menuList.pop_back();
        holder->dispose();
        removeChild(holder);
    }
}

}  // namespace engagement
