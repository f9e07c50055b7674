#pragma once
// Hears the pointer's release anywhere on the stage for one display object, also where the
// release falls outside it (over the item panel, a tip), so that a drag begun on the object
// always ends. Releases over the object itself are left to the object's own handler.
//
// Kept as a member of its object: it stops listening when destroyed, before the object goes.
#include <functional>
#include <memory>

#include "runtime/display/DisplayObject.h"

namespace engine {

class StageRelease {
  public:
    StageRelease() = default;
    ~StageRelease();
    StageRelease(const StageRelease&) = delete;
    StageRelease& operator=(const StageRelease&) = delete;

    // Listens on the owner's stage until forget(); nothing when the owner is on no stage or
    // when it listens already.
    void listen(runtime::DisplayObject& owner, std::function<void()> onRelease);
    void forget();

  private:
    runtime::ListenerId listener_ = 0;
    std::weak_ptr<runtime::DisplayObject> stage_;
};

}  // namespace engine
