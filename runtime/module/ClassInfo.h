#pragma once
// A class registered by full dotted name in a class space, with reflective access to its
// statics. Module code defines the statics (getter/setter pairs, plain stored values) and
// static methods; the host reads, writes and calls them by name over Value.
//
// Host code's accesses run inside OwnerScope(owner()): what module code creates while the host
// calls into it (listeners, timers) belongs to the module; a module calling another module's
// class keeps its own owner. When the module that registered
// the class unloads, the class is revoked: its functions and state are dropped while the
// module's code is still loaded, and later accesses find nothing.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Owner.h"
#include "runtime/core/Value.h"

namespace runtime {

// Thrown by callStatic for a name that the class does not have (or a revoked class).
class ReflectionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ClassInfo {
  public:
    using Getter = std::function<Value()>;
    using Setter = std::function<void(const Value&)>;

    // The owner is the one current at construction (the registering module).
    explicit ClassInfo(std::string fullName);
    ~ClassInfo();
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    static std::shared_ptr<ClassInfo> create(std::string fullName) {
        return std::make_shared<ClassInfo>(std::move(fullName));
    }

    const std::string& fullName() const { return fullName_; }
    std::string_view shortName() const;    // "QVGameAPI" of "com.quillvane.qvgameapi.QVGameAPI"
    std::string_view packageName() const;  // "com.quillvane.qvgameapi"
    OwnerId owner() const { return owner_; }

    // Definition (by the module). A static without a setter is read-only.
    ClassInfo& defineStatic(std::string name, Getter get, Setter set = {});
    // A plain stored static that reads back what was written.
    ClassInfo& defineStaticValue(std::string name, Value initial = Value());
    ClassInfo& defineStaticMethod(std::string name, ValueFunction fn);

    // Reflective access (by the host).
    bool hasStatic(std::string_view name) const;  // a field or a method
    bool hasStaticField(std::string_view name) const;
    bool hasStaticMethod(std::string_view name) const;
    Value getStatic(std::string_view name) const;  // undefined when absent; a method as a function
    bool setStatic(std::string_view name, const Value& value);  // false: absent or read-only
    // Calls a static method; throws ReflectionError when absent. Exceptions of the method
    // itself reach the caller.
    Value callStatic(std::string_view name, const ValueList& args = {}) const;
    std::vector<std::string> staticNames() const;  // fields and methods, sorted

    // An opaque slot for the library behind the class (fresh per registration, so a module
    // loaded again starts with fresh statics).
    void setState(std::shared_ptr<void> state) { state_ = std::move(state); }
    const std::shared_ptr<void>& state() const { return state_; }
    template <class T>
    std::shared_ptr<T> stateAs() const {
        return std::static_pointer_cast<T>(state_);
    }

    // Drops every function and the state; the class stays as an empty name.
    void revoke();
    bool revoked() const { return revoked_; }

  private:
    struct Field {
        Getter get;
        Setter set;
    };
    std::string fullName_;
    OwnerId owner_;
    std::map<std::string, Field, std::less<>> fields_;
    std::map<std::string, ValueFunction, std::less<>> methods_;
    std::shared_ptr<void> state_;
    bool revoked_ = false;
};

}  // namespace runtime
