/*
 * Edits a container's ordered child list and keeps parent links, stage links and revision stamps
 * in step with it. insertChild() and removeChildAt() send events to listeners that may edit the
 * tree themselves, so after a dispatch the code looks at parent_ again before it goes on. Bounds
 * and hit tests recurse through the same list, taking points down through a child's inverse matrix
 * and rectangles up through its matrix. The last child lies on top and is asked first for the
 * pointer.
 */
#include "runtime/display/DisplayObjectContainer.h"

#include <algorithm>

#include "runtime/core/Log.h"
#include "runtime/display/DisplayRevision.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"

namespace runtime {

namespace {
// The object and its descendants, parents first.
void collect(const std::shared_ptr<DisplayObject>& o,
             std::vector<std::shared_ptr<DisplayObject>>& out) {
    out.push_back(o);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(o.get())) {
        for (const auto& child : c->children()) collect(child, out);
    }
}
}  // namespace

DisplayObjectContainer::DisplayObjectContainer() = default;

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children held elsewhere outlive the container, so their plain parent pointer must be
    // cleared. They leave the stage without events.
    for (const auto& child : children_) {
        child->parent_ = nullptr;
        if (child->stage_) setStageRecursive(*child, nullptr);
    }
}

// stage_ is set before stageChanged() runs, so an override sees the new value. The loop walks the
// live list, so an override must not add or remove siblings of its object.
void DisplayObjectContainer::setStageRecursive(DisplayObject& object, Stage* stage) {
    if (object.stage_ != stage) {
        object.stage_ = stage;
        object.stageChanged();
    }
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&object)) {
        for (const auto& child : c->children_) setStageRecursive(*child, stage);
    }
}

void DisplayObjectContainer::dispatchStageEvent(DisplayObject& object, const char* type) {
    // Works from a snapshot of strong references, so listeners can edit the child lists or drop
    // objects without upsetting the loop.
    std::vector<std::shared_ptr<DisplayObject>> all;
    collect(object.sharedAs<DisplayObject>(), all);
    for (const auto& o : all) {
        // Listeners may take objects off the stage meanwhile; those get no stage event.
        if (!o->stage_) continue;
        o->dispatchEvent(Event(type));
    }
}

bool DisplayObjectContainer::insertChild(const std::shared_ptr<DisplayObject>& child, int index) {
    if (!child) {
        logWarning("display", "addChild: null child");
        return false;
    }
    const auto* asContainer = dynamic_cast<const DisplayObjectContainer*>(child.get());
    // An ancestor taken as a child would close the parent chain into a ring, and walks such as
    // contains() would not end.
    if (child.get() == this || (asContainer && asContainer->contains(this))) {
        logError("display", "addChild: a container cannot hold itself or an ancestor");
        return false;
    }
    if (dynamic_cast<const Stage*>(child.get())) {
        logError("display", "addChild: the stage cannot be a child");
        return false;
    }
    if (child->parent_ == this) {
        // A child already here is only moved, without events. addChild passes numChildren(), one
        // past the end: with 3 children, 3 becomes 2.
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return true;
    }
    if (index < 0 || index > numChildren()) {
        logError("display", "addChildAt: index " + std::to_string(index) + " out of range");
        return false;
    }
    if (child->parent_) child->parent_->removeChild(child.get());
    // A "removed" listener may have placed it elsewhere; take it from there quietly.
    if (child->parent_) {
        auto& siblings = child->parent_->children_;
        std::erase(siblings, child);
        child->parent_ = nullptr;
        setStageRecursive(*child, nullptr);
    }
    // Listeners run by the removal may have shortened this list: index 5 with 3 children left
    // becomes 3.
    index = std::min(index, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    childrenChanged(child.get());
    child->dispatchEvent(Event(Event::ADDED, true));
    // An "added" listener may have moved the child away, or removed and added it again; in the
    // second case the inner call has already put it on the stage.
    if (stage_ && child->parent_ == this && child->stage_ != stage_) {
        setStageRecursive(*child, stage_);
        dispatchStageEvent(*child, Event::ADDED_TO_STAGE);
    }
    return true;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child) {
    const int index = getChildIndex(child);
    if (index < 0) {
        logWarning("display", "removeChild: not a child of this container");
        return nullptr;
    }
    return removeChildAt(index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) {
        logError("display", "removeChildAt: index " + std::to_string(index) + " out of range");
        return nullptr;
    }
    auto child = children_[std::size_t(index)];  // keeps it alive through its listeners
    // A removal asked for by the child's own "removed" listeners happens without events.
    if (!child->leaving_) {
        child->leaving_ = true;
        child->dispatchEvent(Event(Event::REMOVED, true));
        // dispatchStageEvent() skips objects without a stage_, so this must come before
        // setStageRecursive() clears it.
        if (child->stage_ && child->parent_ == this) {
            dispatchStageEvent(*child, Event::REMOVED_FROM_STAGE);
        }
        // Cleared before the early return, so a child that went elsewhere still sends events at
        // its next removal.
        child->leaving_ = false;
        if (child->parent_ != this) return child;  // a listener already moved it
    }
    // Erased by value, since listeners may have shifted the list and left index stale.
    std::erase(children_, child);
    child->parent_ = nullptr;
    setStageRecursive(*child, nullptr);
    childrenChanged();
    return child;
}

// An end below 0 or past the last child means the last: with 4 children, (1, 9) removes indices 1
// to 3. An empty list gives last -1 and returns.
void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
    const int last = numChildren() - 1;
    if (endIndex < 0 || endIndex > last) endIndex = last;
    beginIndex = std::max(beginIndex, 0);
    if (beginIndex > endIndex) return;
    const std::vector<std::shared_ptr<DisplayObject>> doomed(children_.begin() + beginIndex,
                                                             children_.begin() + endIndex + 1);
    for (const auto& c : doomed) {
        if (c->parent_ == this) removeChild(c.get());
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[std::size_t(index)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name() == name) return c;
    }
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i) {
        if (children_[std::size_t(i)].get() == child) return i;
    }
    return -1;
}

bool DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0 || index < 0 || index >= numChildren()) {
        logError("display", "setChildIndex: not a child or index out of range");
        return false;
    }
    if (from == index) return true;
    auto keep = children_[std::size_t(from)];
    children_.erase(children_.begin() + from);
    // index is the final place, counted after the erase: moving A to 2 in A B C D gives B C D,
    // then B C A D.
    children_.insert(children_.begin() + index, std::move(keep));
    childrenChanged(children_[std::size_t(index)].get());
    return true;
}

bool DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) {
        logError("display", "swapChildrenAt: index out of range");
        return false;
    }
    std::swap(children_[std::size_t(a)], children_[std::size_t(b)]);
    childrenChanged(children_[std::size_t(a)].get(), children_[std::size_t(b)].get());
    return true;
}

// One new revision stamps the container, its ancestors and the moved children alike. A removal
// passes no child, so just the container's side is stamped.
void DisplayObjectContainer::childrenChanged(DisplayObject* moved, DisplayObject* alsoMoved) {
    childrenChangedAt_ = bumpDisplayRevision();
    subtreeChanged(childrenChangedAt_);
    for (DisplayObject* o : {moved, alsoMoved})
        if (o) o->changedAt_ = o->subtreeChangedAt_ = childrenChangedAt_;
}

bool DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    return swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent_) {
        if (o == this) return true;
    }
    return false;
}

Rectangle DisplayObjectContainer::localBounds() const {
    Rectangle b = contentBounds();
    for (const auto& c : children_) {
        const Rectangle cb = c->localBounds();
        // Tested before the transform, because a turned rectangle without width can gain an area:
        // 0 by 10 at 45 degrees becomes about 7 by 7.
        if (!cb.isEmpty()) b = b.unite(c->matrix().transformRect(cb));
    }
    return b;
}

bool DisplayObjectContainer::hitTestContent(const Point& local) const {
    if (!maskAllows(local)) return false;
    if (hitTestLocal(local)) return true;
    for (const auto& c : children_) {
        if (!c->visible_ || c->isMask()) continue;
        if (c->hitTestContent(c->inverseMatrix().transformPoint(local))) return true;
    }
    return false;
}

// Walks the children from the top down; with mouseChildren_ true, the first target found is
// returned as it is. Content without a target either blocks, which ends the walk and leaves this
// container as the candidate, or is noted as passed through, so that a lower sibling can still
// become the target.
PointerHit DisplayObjectContainer::pointerHit(const Point& local) {
    if (!maskAllows(local)) return {};
    bool content = false;
    bool passedThrough = false;  // content of disabled children above what lies below
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        DisplayObject& c = **it;
        if (!c.visible_ || c.isMask()) continue;
        const PointerHit h = c.pointerHit(c.inverseMatrix().transformPoint(local));
        if (h.target && mouseChildren_) return h;
        if (h.target || (h.content && (h.block || !mouseChildren_))) {
            content = true;
            break;
        }
        passedThrough = passedThrough || h.content;
    }
    content = content || hitTestLocal(local) || passedThrough;
    if (!content) return {};
    if (isInteractive() && mouseEnabled()) return {this, true, false};
    // An interactive object with its mouse disabled returns block false, so siblings below can
    // still be hit; a non-interactive one returns true and stops the search there.
    return {nullptr, true, !isInteractive()};
}

}  // namespace runtime
