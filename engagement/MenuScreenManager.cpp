/*
 * Finds a menu by id in the overlay's document and swaps it in for the one on display. The action
 * bound in create, whose name carries the overlay's name, ends in the same renderMenu as a direct
 * call.
 */
#include "engagement/MenuScreenManager.h"

#include "engagement/MenuScreen.h"

namespace engagement {

std::shared_ptr<MenuScreenManager> MenuScreenManager::create(
    std::shared_ptr<const pugi::xml_document> gd, std::string mName) {
    auto manager = std::make_shared<MenuScreenManager>(Key{}, std::move(gd), std::move(mName));
    // The handler holds the manager weakly: a shared pointer would let the action table keep the
    // manager alive, and the destructor that unregisters the action would not run.
    std::weak_ptr<MenuScreenManager> weak = manager;
    manager->menuAction_ = ActionManager::registerAction(
        MENU_ACTION + manager->overlayName_, [weak](const ActionArguments& args) {
            if (const auto self = weak.lock()) self->renderMenu(ActionManager::argument(args, 0));
        });
    return manager;
}

MenuScreenManager::MenuScreenManager(Key, std::shared_ptr<const pugi::xml_document> gd,
                                     std::string mName)
    : document_(std::move(gd)), overlayName_(std::move(mName)) {}

MenuScreenManager::~MenuScreenManager() {
    ActionManager::unregister(MENU_ACTION + overlayName_, menuAction_);
}

void MenuScreenManager::renderMenu(const std::string& mName) {
    pugi::xml_node found;
    const auto root = document_ ? document_->document_element() : pugi::xml_node();
    for (const auto& menu : root.children("menu")) {
        // A missing id reads as empty text, so the attribute test keeps an empty mName from
        // matching a menu without an id.
        if (std::string_view(menu.attribute("id").value()) == mName && menu.attribute("id")) {
            found = menu;
            break;
        }
    }
    if (currentMenu_) {
        const auto previous = currentMenu_;
        previous->dispose();
        removeChild(previous);
    }
    currentMenu_ = std::make_shared<MenuScreen>(found, overlayName_);
    addChildAt(currentMenu_, 0);
    currentMenu_->renderMenu();
}

}  // namespace engagement
