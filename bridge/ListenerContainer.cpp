/*
 * Keeps what is needed to take one listener off again: its type, handle, capture flag and target.
 */
#include "bridge/ListenerContainer.h"

#include "bridge/QVGameAPI.h"

namespace bridge {

// Each call makes a new handle, so wrapping the same function twice gives two listeners that
// compare unequal; keep the handle to remove it later.
ListenerRef makeListener(runtime::EventListener fn) {
    return std::make_shared<const runtime::EventListener>(std::move(fn));
}

ListenerContainer::ListenerContainer(QVGameAPI* target, std::string type, ListenerRef listener,
                                     bool useCapture, runtime::OwnerId owner)
    : type_(std::move(type)),
      listener_(std::move(listener)),
      useCapture_(useCapture),
      target_(target),
      owner_(owner) {}

bool ListenerContainer::equals(std::string_view type, const ListenerRef& listener,
                               bool useCapture) const {
    return type_ == type && listener_ == listener && useCapture_ == useCapture;
}

void ListenerContainer::dispose() {
    if (target_ && target_->hasEventListener(type_)) {
        // This removal leaves the target's record list alone, which the target may be draining at
        // this moment.
        target_->removeSuperListener(type_, listener_, useCapture_);
    }
    type_.clear();
    listener_.reset();
    target_ = nullptr;
}

}  // namespace bridge
