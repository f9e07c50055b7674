#pragma once
// Ownership of runtime resources by loaded modules.
//
// Every timer, tween, frame handler, event listener and sound records the owner that is
// current when it is created, and makes its owner current again while it runs. Unloading a
// module purges everything its owner id holds, through the purgers that each runtime area
// registers, before the module's code is unloaded. Owner 0 is the host and the runtime.
#include <cstdint>
#include <functional>

namespace runtime {

using OwnerId = std::uint32_t;
inline constexpr OwnerId kHostOwner = 0;

OwnerId currentOwner();
OwnerId newOwnerId();

// Makes an owner current for the scope's lifetime, then restores the previous one.
class OwnerScope {
  public:
    explicit OwnerScope(OwnerId owner);
    ~OwnerScope();
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;

  private:
    OwnerId previous_;
};

using OwnerPurger = std::function<void(OwnerId)>;
// Registers a purger for the life of the process; returns its id.
int addOwnerPurger(OwnerPurger purger);
void removeOwnerPurger(int id);
// Runs every purger for this owner (timers, tweens, listeners, sounds, frame handlers).
void purgeOwner(OwnerId owner);

}  // namespace runtime
