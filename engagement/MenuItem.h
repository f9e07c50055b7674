#pragma once
// The holder of one item of an overlay menu: its position, visibility, display name and
// whether it takes the pointer.
#include <memory>

#include <pugixml.hpp>

#include "runtime/display/Sprite.h"

namespace engagement {

class MenuItemBase;
class MenuScreen;

class MenuItem : public runtime::Sprite {
  public:
    MenuItem(const MenuScreen& mScreen, pugi::xml_node mData);
    void createItem();
    void dispose();

    // Null when the type is neither "static" nor "button".
    const std::shared_ptr<MenuItemBase>& item() const { return item_; }

  private:
    const MenuScreen& screen_;
    pugi::xml_node data_;
    std::shared_ptr<MenuItemBase> item_;
};

}  // namespace engagement
