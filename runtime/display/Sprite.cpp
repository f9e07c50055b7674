/*
 * Hands out the sprite's drawing and passes drag requests to its stage, or to the current stage
 * when it is on none.
 */
#include "runtime/display/Sprite.h"

#include "runtime/display/Stage.h"

namespace runtime {

Graphics& Sprite::graphics() {
    return graphics_;
}

void Sprite::startDrag(bool lockCenter, std::optional<Rectangle> bounds) {
    Stage* s = stage();
    // Holding the shared pointer keeps that stage alive during the call.
    auto current = s ? nullptr : Stage::current();
    if (!s) s = current.get();
    if (s) s->startDrag(*this, lockCenter, bounds);
}

void Sprite::stopDrag() {
    auto current = Stage::current();
    Stage* s = stage() ? stage() : current.get();
    // Passing this leaves another sprite's drag running.
    if (s) s->stopDrag(this);
}

}  // namespace runtime
