/*
 * Puts one release listener on the owner's stage and holds that stage weakly, so forget also works
 * after the stage is gone.
 */
#include "engine/level/StageRelease.h"

#include <utility>

#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"

namespace engine {

StageRelease::~StageRelease() {
    forget();
}

void StageRelease::listen(runtime::DisplayObject& owner, std::function<void()> onRelease) {
    runtime::Stage* s = owner.stage();
    if (!s || listener_ != 0) return;
    runtime::DisplayObject* const self = &owner;
    listener_ = s->addEventListener(
        runtime::MouseEvent::MOUSE_UP, [self, onRelease = std::move(onRelease)](runtime::Event& e) {
            // Walks up from the object released on: a child of the owner reaches self and is
            // skipped, while a panel beside it runs out of parents and calls onRelease.
            for (auto* t = dynamic_cast<runtime::DisplayObject*>(e.target()); t; t = t->parent())
                if (t == self) return;
            onRelease();
        });
    stage_ = s->sharedAs<runtime::DisplayObject>();
}

void StageRelease::forget() {
    if (const auto s = stage_.lock(); s && listener_ != 0) (void)s->removeEventListener(listener_);
    listener_ = 0;
    stage_.reset();
}

}  // namespace engine
