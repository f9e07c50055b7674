/*
 * Resolves classes by name through a tree of spaces and withdraws them when their owner is purged.
 * Each space maps names to classes and records who registered them, while a global list of weak
 * pointers lets removeClassesOf() reach every live space without prolonging its life.
 */
#include "runtime/module/ClassSpace.h"

#include <vector>

#include "runtime/core/Log.h"
#include "runtime/module/Module.h"

namespace runtime {
namespace {

std::vector<std::weak_ptr<ClassSpace>>& allSpaces() {
    static std::vector<std::weak_ptr<ClassSpace>> spaces;
    return spaces;
}

std::shared_ptr<ClassSpace> track(std::shared_ptr<ClassSpace> space) {
    auto& spaces = allSpaces();
    // Expired entries are swept whenever a space is added, so the list does not grow with spaces
    // long gone.
    std::erase_if(spaces, [](const auto& w) { return w.expired(); });
    spaces.push_back(space);
    return space;
}

// Initialising this constant is what hooks class removal into owner purging; the value itself is
// not used.
[[maybe_unused]] const int kClassPurger =
    addOwnerPurger([](OwnerId owner) { ClassSpace::removeClassesOf(owner); });

}  // namespace

ClassSpace::ClassSpace(Token, std::shared_ptr<ClassSpace> parent, std::string label)
    : parent_(std::move(parent)), label_(std::move(label)) {}

std::shared_ptr<ClassSpace> ClassSpace::system() {
    static const auto space =
        track(std::make_shared<ClassSpace>(Token{}, nullptr, std::string("system")));
    return space;
}

std::shared_ptr<ClassSpace> ClassSpace::application() {
    static const auto space =
        track(std::make_shared<ClassSpace>(Token{}, system(), std::string("application")));
    return space;
}

std::shared_ptr<ClassSpace> ClassSpace::current() {
    if (const auto module = currentModule()) return module->classSpace();
    return application();
}

std::shared_ptr<ClassSpace> ClassSpace::createChild(std::shared_ptr<ClassSpace> parent,
                                                    std::string label) {
    if (!parent) parent = system();
    return track(std::make_shared<ClassSpace>(Token{}, std::move(parent), std::move(label)));
}

bool ClassSpace::isAncestorOf(const ClassSpace& other) const {
    for (auto p = other.parent_.get(); p; p = p->parent_.get()) {
        // The walk starts at other's parent, so a space is not its own ancestor.
        if (p == this) return true;
    }
    return false;
}

std::shared_ptr<ClassInfo> ClassSpace::findClass(std::string_view fullName) const {
    // The recursion climbs to the root before looking at own classes. If system() and a child both
    // hold "a.B", the child's lookup returns the one from system().
    if (parent_) {
        if (auto found = parent_->findClass(fullName)) return found;
    }
    return findOwnClass(fullName);
}

std::shared_ptr<ClassInfo> ClassSpace::findOwnClass(std::string_view fullName) const {
    const auto it = classes_.find(fullName);
    return it == classes_.end() ? nullptr : it->second.cls;
}

bool ClassSpace::registerClass(std::shared_ptr<ClassInfo> cls) {
    if (!cls || cls->revoked()) {
        logError("ClassSpace", "cannot register a missing or revoked class");
        return false;
    }
    const std::string& name = cls->fullName();
    // Only this space is checked, so a name already held by a parent is accepted, though
    // findClass() will still return the parent's class.
    if (classes_.count(name) != 0) {
        logError("ClassSpace", "class " + name + " is already defined in space " + label_);
        return false;
    }
    classes_.emplace(name, Entry{std::move(cls), currentOwner()});
    return true;
}

std::shared_ptr<ClassInfo> ClassSpace::defineClass(std::string fullName) {
    auto cls = ClassInfo::create(std::move(fullName));
    return registerClass(cls) ? cls : nullptr;
}

bool ClassSpace::unregisterClass(std::string_view fullName) {
    const auto it = classes_.find(fullName);
    if (it == classes_.end()) return false;
    // Drops the entry without revoking, so holders of the class can go on using it.
    classes_.erase(it);
    return true;
}

std::size_t ClassSpace::removeClassesOf(OwnerId owner) {
    // Host classes are not removed by a purge.
    if (owner == kHostOwner) return 0;
    std::vector<std::shared_ptr<ClassInfo>> removed;
    for (const auto& weak : allSpaces()) {
        const auto space = weak.lock();
        if (!space) continue;
        for (auto it = space->classes_.begin(); it != space->classes_.end();) {
            // The registrant and the class's creator can differ, and either one being purged
            // removes the entry.
            if (it->second.owner == owner || it->second.cls->owner() == owner) {
                removed.push_back(std::move(it->second.cls));
                it = space->classes_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Revoking runs destructors of module functions, which may reach back into the spaces, so it
    // waits until the iteration is over. A class registered in two spaces counts as 2, and its
    // second revoke() does nothing.
    for (const auto& cls : removed) cls->revoke();
    return removed.size();
}

}  // namespace runtime
