#pragma once
// One menu of an overlay being shown: its items in document order, each above the one before,
// and its enter actions, run once it is built.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "runtime/display/Sprite.h"

namespace engagement {

class MenuItem;

class MenuScreen : public runtime::Sprite {
  public:
    // rData may be empty: the menu then stays empty.
    MenuScreen(pugi::xml_node rData, std::string pName);
    void renderMenu();
    void dispose();

    const std::string parentMenuName;
    const pugi::xml_node renderData;
    std::vector<std::shared_ptr<MenuItem>> menuList;
};

}  // namespace engagement
