/*
 * Turns one menu definition node into a positioned holder with the drawn item inside. Construction
 * only stores the references; createItem does the building and is meant to run once, as a second
 * call would add another item.
 */
#include "engagement/MenuItem.h"

#include "engagement/CustomButton.h"
#include "engagement/MenuItemBase.h"
#include "runtime/core/Xml.h"

namespace engagement {

MenuItem::MenuItem(const MenuScreen& mScreen, pugi::xml_node mData)
    : screen_(mScreen), data_(mData) {}

void MenuItem::createItem() {
    const auto type = runtime::attributeText(data_, "type");
    if (type == "static")
        item_ = MenuItemBase::make<MenuItemBase>(screen_, data_);
    else if (type == "button")
        item_ = MenuItemBase::make<CustomButton>(screen_, data_);
    if (item_) {
        addChildAt(item_, 0);
        setPosition(runtime::attributeNumber(data_, "x"), runtime::attributeNumber(data_, "y"));
    }
    // Without the attribute the sprite's own visibility stands; any text other than "true" hides
    // the holder.
    if (const auto visible = runtime::attributeText(data_, "visible"))
        setVisible(*visible == "true");
    if (auto name = runtime::attributeText(data_, "name")) setName(std::move(*name));
    if (runtime::attributeText(data_, "mouseEnabled") == "false") {
        setMouseEnabled(false);
        // Switched off as well because the item is a child and could otherwise still take the
        // pointer.
        setMouseChildren(false);
    }
}

void MenuItem::dispose() {
    if (item_) item_->dispose();
}

}  // namespace engagement
