#pragma once
// A static item of an overlay menu: draws its medium (a text, a picture from the asset library,
// an invisible or a filled rectangle) with its scale, drop shadows and opacity, and takes no
// actions. The field names (myAction, myColor...) are the definition's own.
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "runtime/display/Filters.h"
#include "runtime/display/Sprite.h"

namespace runtime {
class TextField;
}

namespace engagement {

class MenuScreen;

class MenuItemBase : public runtime::Sprite {
  public:
    // Build with make(): the item draws itself once it is owned.
    MenuItemBase(const MenuScreen& mScreen, pugi::xml_node mData);
    template <class Item>
    static std::shared_ptr<Item> make(const MenuScreen& mScreen, pugi::xml_node mData) {
        auto item = std::make_shared<Item>(mScreen, mData);
        item->build();
        return item;
    }
    virtual void dispose() {}

    // "0x" and hex digits, or a decimal number; fallback for anything else.
    static std::uint32_t parseColour(const std::string& text, std::uint32_t fallback);
    // The drop shadow of one filter element; the rollover child's values when pointerOver.
    static std::optional<runtime::DropShadowFilter> getBitmapFilter(pugi::xml_node filter,
                                                                    bool pointerOver);

    std::string myAction = "undefined";
    std::string myColor = "0x000000";
    std::string myRolloverColor = "0xFF0000";
    std::string myText = "default text";
    std::string myFontSize = "10";
    std::string myFont = "Arial";
    std::string myAlign = "left";
    std::string lastText;
    runtime::FilterList myFilters;

    const std::shared_ptr<runtime::TextField>& textField() const { return text_; }

  protected:
    void build();
    void pullValuesFromNode();
    virtual void create();
    virtual void applyFilters();
    void applyFilters(bool pointerOver);
    void setTextColour(std::uint32_t colour);
    bool isText() const;

    const MenuScreen& screen_;
    pugi::xml_node data_;

  private:
    void createText();
    void setText();

    std::shared_ptr<runtime::TextField> text_;
};

}  // namespace engagement
