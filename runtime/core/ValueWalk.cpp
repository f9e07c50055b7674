/*
 * Guards a recursive walk: a Scope checks the depth, adds to a running count that is never
 * lowered, and keeps its container on the current path until it is destroyed.
 */
#include "runtime/core/ValueWalk.h"

namespace runtime {

const void* identityOf(const Value& v) {
    if (const auto* list = v.asList()) return list;
    if (const auto* map = v.asMap()) return map;
    return v.asObject().get();
}

ValueWalk::Scope::Scope(ValueWalk& walk, const Value& value, int depth) : walk_(walk) {
    if (depth > walk.maxDepth_)
        throw ValueRefused("values nested more than " + std::to_string(walk.maxDepth_) + " deep");
    if (++walk.entered_ > walk.maxValues_)
        throw ValueRefused("more than " + std::to_string(walk.maxValues_) +
                           " values to write (a list or map held many times over?)");
    const void* container = identityOf(value);
    // Insertion fails when an enclosing scope still holds this pointer; siblings pass, since their
    // scopes erased it on leaving.
    if (container && !walk.path_.insert(container).second)
        throw ValueRefused("a list, map or record holds itself");
    container_ = container;
}

ValueWalk::Scope::~Scope() {
    if (container_) walk_.path_.erase(container_);
}

}  // namespace runtime
