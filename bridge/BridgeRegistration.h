#pragma once
// Registration of QVGameAPI by its full name in a module's class space, with its statics and
// hooks reachable by name over runtime::Value for a host that does not link this library.
//
// Statics: "platform", "playerName", "wrapperAPI", "gameHandlesBackButton" (read and write),
// "config" (the flags map, null before create), "VERSION" (read-only).
// Static methods: "__containerReady"(callback), "__onContainerMessage"(type, params),
// "__dispose"(), "apiCall"(name, args).
#include <memory>

namespace runtime {
class ClassInfo;
class ClassSpace;
class ModuleContext;
}  // namespace runtime

namespace bridge {

class QVGameAPIClass;

// Registers the class in the space unless the space already sees one (a child space sees
// its parent's); gives the registration that the space then finds, or null on failure.
std::shared_ptr<QVGameAPIClass> registerQVGameAPI(
    const std::shared_ptr<runtime::ClassSpace>& space);
std::shared_ptr<QVGameAPIClass> registerQVGameAPI(runtime::ModuleContext& module);

// The bridge class behind a registered class; null when the class is not one of ours.
std::shared_ptr<QVGameAPIClass> classOf(const runtime::ClassInfo& info);

// Keeps count of live classes so that an unloading module's listeners leave all of them.
void trackLiveClass(const std::shared_ptr<QVGameAPIClass>& cls);

}  // namespace bridge
