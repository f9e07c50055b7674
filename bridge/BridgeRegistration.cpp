/*
 * Defines the bridge class in a class space and connects its statics and hooks to one
 * QVGameAPIClass instance, which is stored as the class's state. The accessors hold that instance
 * weakly and lock it on each use, throwing BridgeError once it is gone. A shared list of weak
 * pointers, filled through trackLiveClass, serves two ends: classOf recognises instances by
 * address, and an unloading owner's listeners are dropped from each live class.
 */
#include "bridge/BridgeRegistration.h"

#include <algorithm>
#include <vector>

#include "bridge/BridgeError.h"
#include "bridge/Commands.h"
#include "bridge/ConfigAPI.h"
#include "bridge/QVGameAPIClass.h"
#include "runtime/core/Log.h"
#include "runtime/module/ClassInfo.h"
#include "runtime/module/ClassSpace.h"
#include "runtime/module/Module.h"

namespace bridge {

namespace {

using runtime::Value;
using runtime::ValueList;

// Live classes, and the purger that drops an unloading module's listeners from each.
class LiveClasses {
  public:
    // The callback captures this, so the object must stay at one address until the destructor
    // removes the purger. classes_ is declared before purger_ and therefore exists before the
    // callback is registered.
    LiveClasses()
        : purger_(runtime::addOwnerPurger([this](runtime::OwnerId owner) { purge(owner); })) {}
    ~LiveClasses() { runtime::removeOwnerPurger(purger_); }

    void add(const std::shared_ptr<QVGameAPIClass>& cls) {
        // Expired entries are cleared only here, so the list cannot grow without bound as classes
        // come and go.
        std::erase_if(classes_, [](const auto& weak) { return weak.expired(); });
        classes_.push_back(cls);
    }
    // Pass a non-null pointer: an expired entry locks to null and would match one. classOf checks
    // for this first.
    bool contains(const void* p) const {
        return std::any_of(classes_.begin(), classes_.end(),
                           [p](const auto& weak) { return weak.lock().get() == p; });
    }

  private:
    void purge(runtime::OwnerId owner) {
        // Iterates over a copy, so a call that ends up in add() cannot invalidate the loop.
        const auto copy = classes_;
        for (const auto& weak : copy) {
            if (const auto cls = weak.lock()) cls->dropListenersOf(owner);
        }
    }
    std::vector<std::weak_ptr<QVGameAPIClass>> classes_;
    int purger_;
};

LiveClasses& liveClasses() {
    static LiveClasses live;
    return live;
}

// The returned pointer keeps the instance alive until the caller's expression or scope ends.
std::shared_ptr<QVGameAPIClass> lock(const std::weak_ptr<QVGameAPIClass>& weak) {
    auto cls = weak.lock();
    if (!cls) throw BridgeError(kNotInitialized);
    return cls;
}

void defineStatics(runtime::ClassInfo& info, const std::weak_ptr<QVGameAPIClass>& weak) {
    info.defineStatic(
        "platform",
        [weak] {
            const auto cls = lock(weak);
            return cls->platform ? Value(*cls->platform) : Value::null();
        },
        [weak](const Value& v) {
            // A null or undefined value clears the platform, which then reads back as null; other
            // values are stored as text.
            lock(weak)->platform =
                v.isNullish() ? std::nullopt : std::optional<std::string>(v.toString());
        });
    info.defineStatic(
        "playerName", [weak] { return Value(lock(weak)->playerName); },
        [weak](const Value& v) { lock(weak)->playerName = v.toString(); });
    info.defineStatic(
        "wrapperAPI", [weak] { return lock(weak)->wrapperAPI; },
        [weak](const Value& v) { lock(weak)->wrapperAPI = v; });
    info.defineStatic(
        "gameHandlesBackButton", [weak] { return Value(lock(weak)->gameHandlesBackButton); },
        [weak](const Value& v) { lock(weak)->gameHandlesBackButton = v.toBool(); });
    info.defineStatic("config", [weak] {
        const auto cls = lock(weak);
        return cls->config ? cls->config->flags() : Value::null();
    });
    // Captures no instance, so it stays readable after the class has gone.
    info.defineStatic("VERSION", [] { return Value(VERSION); });
}

void defineHooks(runtime::ClassInfo& info, const std::weak_ptr<QVGameAPIClass>& weak) {
    info.defineStaticMethod("__containerReady", [weak](const ValueList& args) {
        lock(weak)->containerReady(args.empty() ? Value() : args[0]);
        return Value();
    });
    info.defineStaticMethod("__onContainerMessage", [weak](const ValueList& args) {
        const Value type = args.empty() ? Value() : args[0];
        // A missing second argument becomes an empty list, and arguments beyond the second are
        // ignored.
        const Value params = args.size() > 1 ? args[1] : Value::list();
        lock(weak)->onContainerMessage(type.toString(), params);
        return Value();
    });
    info.defineStaticMethod("__dispose", [weak](const ValueList&) {
        lock(weak)->dispose();
        return Value();
    });
    info.defineStaticMethod("apiCall", [weak](const ValueList& args) {
        const Value name = args.empty() ? Value() : args[0];
        const Value list = args.size() > 1 ? args[1] : Value::list();
        // Null when the host passed something other than a list; the call then goes out with no
        // arguments. Unlike the other hooks, this one returns the call's result.
        const auto* entries = list.asList();
        return lock(weak)->apiCall(name.toString(), entries ? *entries : ValueList{});
    });
}

}  // namespace

void trackLiveClass(const std::shared_ptr<QVGameAPIClass>& cls) {
    liveClasses().add(cls);
}

std::shared_ptr<QVGameAPIClass> classOf(const runtime::ClassInfo& info) {
    if (info.revoked() || !info.state()) return nullptr;
    // The address must be found among the live classes before the cast below, since a class
    // defined by someone else may carry a state of another type.
    if (!liveClasses().contains(info.state().get())) return nullptr;
    return info.stateAs<QVGameAPIClass>();
}

std::shared_ptr<QVGameAPIClass> registerQVGameAPI(
    const std::shared_ptr<runtime::ClassSpace>& space) {
    if (!space) return nullptr;
    // A class already visible under this name is never defined again. If it is not one of ours,
    // classOf makes the result null.
    if (const auto existing = space->findClass(QVGAMEAPI_CLASS_NAME)) return classOf(*existing);
    const auto info = space->defineClass(std::string(QVGAMEAPI_CLASS_NAME));
    if (!info) {
        runtime::logError("QVGameAPI", "could not register the bridge class");
        return nullptr;
    }
    auto cls = QVGameAPIClass::make();
    defineStatics(*info, cls);
    defineHooks(*info, cls);
    // Stored for classOf, which reads it back when a later registration finds this class.
    info->setState(cls);
    return cls;
}

std::shared_ptr<QVGameAPIClass> registerQVGameAPI(runtime::ModuleContext& module) {
    return registerQVGameAPI(module.classSpace());
}

}  // namespace bridge
