/*
 * Keeps the current owner, hands out owner ids from 1 upwards, and runs the registered purgers in
 * order of registration when an owner is purged.
 */
#include "runtime/core/Owner.h"

#include <map>

namespace runtime {
namespace {
OwnerId& current() {
    static OwnerId c = kHostOwner;
    return c;
}
std::map<int, OwnerPurger>& purgers() {
    static std::map<int, OwnerPurger> p;
    return p;
}
}  // namespace

OwnerId currentOwner() {
    return current();
}

OwnerId newOwnerId() {
    static OwnerId next = 1;
    return next++;
}

OwnerScope::OwnerScope(OwnerId owner) : previous_(current()) {
    current() = owner;
}

OwnerScope::~OwnerScope() {
    current() = previous_;
}

int addOwnerPurger(OwnerPurger purger) {
    static int next = 1;
    purgers().emplace(next, std::move(purger));
    return next++;
}

void removeOwnerPurger(int id) {
    purgers().erase(id);
}

void purgeOwner(OwnerId owner) {
    if (owner == kHostOwner) return;
    // Loops over a copy, so a purger may add or remove purgers without invalidating the iteration;
    // such changes count from the next purge.
    auto copy = purgers();
    for (auto& [id, p] : copy) p(owner);
}

}  // namespace runtime
