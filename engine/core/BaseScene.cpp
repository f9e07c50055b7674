/*
 * Turns each asset entry of the parsed table into a placed child. The constructor builds nothing:
 * setTable has to run before createScene. The current entry is left in ob, c and it, because
 * unknownType takes no arguments and works through these members. A click goes from the bound
 * listener to btnClick, where a subclass can call sendButtonPayload to pass it on as an event of
 * the screen.
 */
#include "engine/core/BaseScene.h"

#include "engine/core/CustomEvents.h"
#include "engine/core/SceneTable.h"
#include "runtime/core/Log.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/events/MouseEvent.h"

namespace engine {

namespace {

using runtime::DisplayObject;

// Turning off the object alone would still let its children take the mouse, so a container needs
// both calls.
void mouseOff(DisplayObject& object) {
    object.setMouseEnabled(false);
    if (auto* container = dynamic_cast<runtime::DisplayObjectContainer*>(&object))
        container->setMouseChildren(false);
}

// A clip stopped at its first frame; another kind of symbol is kept as it is.
void stopAtFirstFrame(DisplayObject& object, const LibraryClass& symbol) {
    if (auto* clip = dynamic_cast<runtime::MovieClip*>(&object)) {
        clip->gotoAndStop(1);
    } else if (symbol.exists()) {
        runtime::logWarning("BaseScene", "symbol \"" + symbol.name() + "\" is not a frame clip");
    }
}

std::shared_ptr<DisplayObject> asSimpleButton(std::shared_ptr<DisplayObject> object) {
    if (std::dynamic_pointer_cast<runtime::SimpleButton>(object)) return object;
    return std::make_shared<runtime::SimpleButton>(std::move(object));
}

// A symbol that cannot hold children is wrapped in a sprite, and the caller then names and binds
// the sprite, not the symbol.
std::shared_ptr<DisplayObject> asContainer(std::shared_ptr<DisplayObject> object) {
    if (std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(object)) return object;
    auto sprite = std::make_shared<runtime::Sprite>();
    sprite->addChild(std::move(object));
    return sprite;
}

}  // namespace

BaseScene::BaseScene(std::shared_ptr<const runtime::SymbolLibrary> library)
    : library_(std::move(library)) {}

BaseScene::~BaseScene() {
    unbindButtons();
}

bool BaseScene::setTable(std::string_view xml) {
    return loadSceneTable(_xmlA, xml);
}

std::shared_ptr<runtime::DisplayObject> BaseScene::part(std::string_view name) const {
    const auto found = _graphDic.find(name);
    return found == _graphDic.end() ? nullptr : found->second;
}

void BaseScene::createScene() {
    // Large pictures draw on other threads while the rest is built; done when this returns.
    const auto ahead = library_ ? library_->drawAhead() : runtime::SymbolLibrary::DrawingAhead();
    for (const pugi::xml_node& asset : assetNodes(_xmlA)) {
        ob = asset;
        const AssetEntry entry = readAssetEntry(asset);
        c = LibraryClass(library_, entry.name);
        it = buildEntry(entry);
        if (!it) {
            runtime::logWarning("BaseScene", "nothing built for asset \"" + entry.name +
                                                 "\" of type \"" + entry.type + "\"");
            // One entry that cannot be built is skipped and the rest of the table still appears.
            continue;
        }
        it->setX(entry.pX);
        it->setY(entry.pY);
        it->setScaleX(entry.sX);
        it->setScaleY(entry.sY);
        it->setAlpha(entry.alpha);
        it->setRotation(entry.rot);
        addChild(it);
    }
}

std::shared_ptr<runtime::DisplayObject> BaseScene::buildEntry(const AssetEntry& entry) {
    const std::string& type = entry.type;
    std::shared_ptr<DisplayObject> object;
    if (type == "g" || type == "mc") {
        object = c.create();
        if (type == "mc") stopAtFirstFrame(*object, c);
        object->setName(c.name());
        // Pictures are registered under their symbol name, buttons under btnName. When a name
        // occurs twice both objects stay on screen, but part finds the later one.
        _graphDic[c.name()] = object;
        mouseOff(*object);
        return object;
    }
    if (type == "sb_btn") {
        object = asSimpleButton(c.create());
    } else if (type == "sp_btn") {
        object = asContainer(c.create());
    } else if (type == "mc_btn") {
        object = c.create();
        stopAtFirstFrame(*object, c);
    } else {
        // Cleared first because it still holds the previous entry's object; if unknownType builds
        // nothing, that object would otherwise be placed a second time.
        it = nullptr;
        unknownType();
        return it;
    }
    object->setName(entry.btnName);
    _graphDic[entry.btnName] = object;
    bindButton(object);
    return object;
}

void BaseScene::bindButton(const std::shared_ptr<runtime::DisplayObject>& button) {
    // The scene removes these listeners in destroy and in its destructor, so `this` stays valid.
    const runtime::ListenerId id = button->addEventListener(
        runtime::MouseEvent::CLICK, [this](runtime::Event& e) { btnClick(e); });
    buttons_.emplace_back(button, id);
}

void BaseScene::sendButtonPayload(runtime::Event& event) {
    // The current target is the object the listener was bound to, so a click on a child inside a
    // button still gives the button's name, for example "map_btn".
    const auto* button = dynamic_cast<const DisplayObject*>(event.currentTarget());
    if (!button) return;
    CustomEvents clicked(CustomEvents::BUTTON_CLICKED, button->name());
    dispatchEvent(clicked);
}

void BaseScene::unbindButtons() {
    // Buttons are held weakly, so one that has already been freed is passed over. Clearing the
    // list makes a second call harmless, as when the destructor follows destroy.
    for (auto& [button, id] : buttons_)
        if (const auto b = button.lock()) (void)b->removeEventListener(id);
    buttons_.clear();
}

void BaseScene::destroy() {
    unbindButtons();
    while (numChildren() > 0) removeChildAt(0);
    // Kept as the last step: the parent may hold the last reference to this screen, so no member
    // may be used afterwards.
    if (runtime::DisplayObjectContainer* p = parent()) p->removeChild(this);
}

}  // namespace engine
