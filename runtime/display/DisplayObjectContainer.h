#pragma once
// A display object with an ordered list of children (index 0 at the bottom).
//
// Adding dispatches "added" (bubbling) to the child, then "addedToStage" to it and its
// descendants when the container is on the stage; removing dispatches "removed" and
// "removedFromStage" before the child leaves. Listeners may change the list meanwhile.
// Bad arguments (null, an ancestor, an index out of range, a non-child) are logged and ignored.
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/display/DisplayObject.h"

namespace runtime {

class DisplayObjectContainer : public DisplayObject {
  public:
    const DisplayObjectContainer* drawnContainer() const override { return this; }
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    template <class T>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        return addChildAt(std::move(child), numChildren());
    }
    template <class T>
    std::shared_ptr<T> addChildAt(std::shared_ptr<T> child, int index) {
        return insertChild(child, index) ? std::move(child) : nullptr;
    }
    // Returns the removed child (null when it was not a child).
    std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child) {
        return removeChild(child.get());
    }
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren(int beginIndex = 0, int endIndex = -1);  // inclusive; -1: the last

    int numChildren() const { return static_cast<int>(children_.size()); }
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
    bool setChildIndex(const DisplayObject* child, int index);
    bool swapChildren(const DisplayObject* a, const DisplayObject* b);
    bool swapChildrenAt(int a, int b);
    // True for the object itself and any descendant.
    bool contains(const DisplayObject* object) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    // When false, the container is the target of pointer events on any of its children.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }
    bool tabChildren() const { return tabChildren_; }
    void setTabChildren(bool v) { tabChildren_ = v; }

    // The display revision of the last change of the list of children (a child added, removed
    // or moved); the children added or moved carry it as their own change.
    std::uint64_t childrenChangedAt() const { return childrenChangedAt_; }

    Rectangle localBounds() const override;
    PointerHit pointerHit(const Point& local) override;

    bool hitTestContent(const Point& local) const override;

  protected:
    bool insertChild(const std::shared_ptr<DisplayObject>& child, int index);

  private:
    friend class DisplayObject;
    friend class Stage;
    void setStageRecursive(DisplayObject& object, Stage* stage);
    void dispatchStageEvent(DisplayObject& object, const char* type);
    void childrenChanged(DisplayObject* moved = nullptr, DisplayObject* alsoMoved = nullptr);
    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool mouseChildren_ = true;
    bool tabChildren_ = true;
    std::uint64_t childrenChangedAt_ = 0;
};

}  // namespace runtime
