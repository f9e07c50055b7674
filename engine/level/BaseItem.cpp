/*
 * Wires a hidden item's mouse handling. Construction turns input off and waits for the stage,
 * where a transparent pad is laid over the item; setActive(true) then attaches one click listener
 * that forwards to the virtual onItemClick. A listener id of 0 stands for "not attached".
 */
#include "engine/level/BaseItem.h"

#include "engine/core/Constants.h"
#include "runtime/display/Shape.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/time/Tween.h"

namespace engine {

BaseItem::BaseItem() {
    setPointerInput(false);
    addedListener_ = addEventListener(runtime::Event::ADDED_TO_STAGE,
                                      [this](runtime::Event&) { addClickPad(); });
}

BaseItem::~BaseItem() = default;

void BaseItem::addClickPad() {
    (void)removeEventListener(addedListener_);
    addedListener_ = 0;
    if (padAdded_) return;
    padAdded_ = true;
    // A transparent square over the item, so that a small item is hittable all over it.
    auto pad = std::make_shared<runtime::Shape>();
    pad->setName("clickPad");
    pad->graphics().beginFill(0, 0);
    // Centred on the item's origin: with kClickPad at 50 the square runs from -25 to 25 on both
    // axes.
    pad->graphics().drawRect(-kClickPad / 2, -kClickPad / 2, kClickPad, kClickPad);
    pad->graphics().endFill();
    addChild(pad);
}

void BaseItem::setActive(bool value) {
    active_ = value;
    if (!value) return;
    // The id check keeps a repeated activation from attaching a second listener, which would
    // handle each click twice.
    if (clickListener_ == 0) {
        // The item's own listener, removed before the item goes, so `this` stays valid.
        clickListener_ = addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event& e) {
            if (auto* m = dynamic_cast<runtime::MouseEvent*>(&e)) onItemClick(*m);
        });
    }
    if (!Constants::rules().itemsWaitForPointer) setPointerInput(true);
}

void BaseItem::setPointerInput(bool on) {
    setMouseEnabled(on);
    setMouseChildren(on);
}

void BaseItem::detachClickHandler() {
    if (clickListener_ != 0) (void)removeEventListener(clickListener_);
    clickListener_ = 0;
}

void BaseItem::destroy() {
    detachClickHandler();
    runtime::Tween::killTweensOf(this);
    // Comes last because the parent may hold the last owning reference to this item.
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace engine
