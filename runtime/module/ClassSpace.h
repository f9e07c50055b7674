#pragma once
// Class spaces: where classes are found by full dotted name. A space asks its parent first,
// so a child sees its parent's class of a given name rather than its own.
//
//   system()       the root space of the runtime
//   application()  the host's own space, a child of system()
//   current()      the space of the module whose owner is current, else application()
//
// Classes registered by a module are removed (and revoked) when its owner is purged.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/Owner.h"
#include "runtime/module/ClassInfo.h"

namespace runtime {

class ClassSpace : public std::enable_shared_from_this<ClassSpace> {
  public:
    struct Token {};  // construction only through the factories
    ClassSpace(Token, std::shared_ptr<ClassSpace> parent, std::string label);
    ClassSpace(const ClassSpace&) = delete;
    ClassSpace& operator=(const ClassSpace&) = delete;

    static std::shared_ptr<ClassSpace> system();
    static std::shared_ptr<ClassSpace> application();
    static std::shared_ptr<ClassSpace> current();
    // A new space under parent (under system() when parent is null).
    static std::shared_ptr<ClassSpace> createChild(std::shared_ptr<ClassSpace> parent,
                                                   std::string label = {});

    const std::shared_ptr<ClassSpace>& parent() const { return parent_; }
    const std::string& label() const { return label_; }
    bool isAncestorOf(const ClassSpace& other) const;

    // Parent first: the class of this name nearest the root; null when none has it.
    std::shared_ptr<ClassInfo> findClass(std::string_view fullName) const;
    bool hasClass(std::string_view fullName) const { return findClass(fullName) != nullptr; }
    // This space only.
    std::shared_ptr<ClassInfo> findOwnClass(std::string_view fullName) const;

    // Registers under the class's full name; false (and logged) when this space already
    // holds that name or the class is null. The registration belongs to currentOwner().
    bool registerClass(std::shared_ptr<ClassInfo> cls);
    // Creates a class of that name owned by the current owner and registers it; null when
    // the name is taken in this space.
    std::shared_ptr<ClassInfo> defineClass(std::string fullName);
    bool unregisterClass(std::string_view fullName);

    // Removes and revokes every class registered by owner, in every space (also run by
    // purgeOwner). Returns how many were removed.
    static std::size_t removeClassesOf(OwnerId owner);

  private:
    struct Entry {
        std::shared_ptr<ClassInfo> cls;
        OwnerId owner;
    };
    std::shared_ptr<ClassSpace> parent_;
    std::string label_;
    std::map<std::string, Entry, std::less<>> classes_;
};

}  // namespace runtime
