#pragma once
// Base of every screen, panel and level: builds its children from its scene layout table,
// keeps them by name, binds its buttons to btnClick and tears itself down.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/LibraryClass.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/EventDispatcher.h"

namespace engine {

class HoItem;
struct AssetEntry;

class BaseScene : public runtime::Sprite {
  public:
    // library: where the table's symbols come from (null: the running module's library).
    explicit BaseScene(std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);
    ~BaseScene() override;

    // Removes the button handlers, every child, and the screen from its parent.
    virtual void destroy();

    // The built object registered under a name (null when none).
    std::shared_ptr<runtime::DisplayObject> part(std::string_view name) const;

  protected:
    // One child per asset entry of _xmlA, in table order, each above the ones before.
    virtual void createScene();
    // Builds an entry of a code the base does not know; leaves the object in `it`.
    virtual void unknownType() {}
    // Click handler of every button entry; the event's current target is the button.
    virtual void btnClick(runtime::Event& event) {}

    // Where the table's symbols come from (null: the running module's library).
    const std::shared_ptr<const runtime::SymbolLibrary>& library() const { return library_; }
    // Parses a table held in code into _xmlA (malformed XML: logged, empty table).
    bool setTable(std::string_view xml);
    // The common form of btnClick: sends BUTTON_CLICKED with the button's name on the screen.
    void sendButtonPayload(runtime::Event& event);
    // Binds btnClick to an object's clicks (undone by destroy).
    void bindButton(const std::shared_ptr<runtime::DisplayObject>& button);

    pugi::xml_document _xmlA;
    std::map<std::string, std::shared_ptr<runtime::DisplayObject>, std::less<>> _graphDic;
    std::vector<std::shared_ptr<HoItem>> _itemArr;
    std::vector<std::shared_ptr<HoItem>> _hoItemArr;  // the listed items in draw order
    pugi::xml_node ob;
    LibraryClass c;
    std::shared_ptr<runtime::DisplayObject> it;

  private:
    std::shared_ptr<runtime::DisplayObject> buildEntry(const AssetEntry& entry);
    void unbindButtons();

    std::shared_ptr<const runtime::SymbolLibrary> library_;
    std::vector<std::pair<std::weak_ptr<runtime::DisplayObject>, runtime::ListenerId>> buttons_;
};

// Destroys a screen that an owner holds and forgets it: kept alive through its own teardown,
// and already forgotten when that teardown calls back into the owner.
template <class Screen>
void destroyAndForget(std::shared_ptr<Screen>& screen) {
    if (!screen) return;
    const auto keep = screen;
    screen.reset();
    keep->destroy();
}

}  // namespace engine
