#pragma once
// Shows one menu of an overlay at a time and answers the overlay's menu action, "showMenu"
// followed by the overlay's name, with one argument: the menu id.
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engagement/ActionManager.h"
#include "runtime/display/Sprite.h"

namespace engagement {

class MenuScreen;

class MenuScreenManager : public runtime::Sprite {
    struct Key {};

  public:
    static constexpr const char* MENU_ACTION = "showMenu";

    // Registers the menu action; the document stays alive with the manager.
    static std::shared_ptr<MenuScreenManager> create(std::shared_ptr<const pugi::xml_document> gd,
                                                     std::string mName);
    MenuScreenManager(Key, std::shared_ptr<const pugi::xml_document> gd, std::string mName);
    ~MenuScreenManager() override;

    // Shows the menu of that id in place of the one shown, built anew (empty when no menu
    // has the id).
    void renderMenu(const std::string& mName);

    const std::shared_ptr<MenuScreen>& currentMenu() const { return currentMenu_; }
    const std::string& overlayName() const { return overlayName_; }

  private:
    std::shared_ptr<const pugi::xml_document> document_;
    std::string overlayName_;
    std::shared_ptr<MenuScreen> currentMenu_;
    ActionHandlerId menuAction_ = 0;
};

}  // namespace engagement
