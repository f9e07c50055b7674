#pragma once
// Takes a display object off its parent, when it has one and is there at all.
#include <memory>

#include "runtime/display/DisplayObjectContainer.h"

namespace host {

inline void removeFromParent(const std::shared_ptr<runtime::DisplayObject>& object) {
    if (object && object->parent()) object->parent()->removeChild(object.get());
}

}  // namespace host
