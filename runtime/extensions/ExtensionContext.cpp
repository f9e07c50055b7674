/*
 * Connects script-side callers to a native backend. create() gets the backend from
 * ExtensionRegistry, wraps it in a context and installs an emitter that turns backend notices into
 * StatusEvents on a later loop turn. Calls go straight to the backend until dispose() lets go of
 * it.
 */
#include "runtime/extensions/ExtensionContext.h"

#include "runtime/core/Log.h"
#include "runtime/extensions/ExtensionRegistry.h"
#include "runtime/time/Loop.h"

namespace runtime {

std::shared_ptr<ExtensionContext> ExtensionContext::create(std::string_view extensionId,
                                                           std::string_view contextType) {
    std::shared_ptr<ExtensionBackend> backend;
    try {
        backend = ExtensionRegistry::create(extensionId, contextType);
    } catch (const std::exception& e) {
        logError("Extension", std::string(extensionId) + ": context creation failed: " + e.what());
        return nullptr;
    }
    if (!backend) {
        logWarning("Extension", "native extension " + std::string(extensionId) + " (" +
                                    std::string(contextType) + ") is not available");
        return nullptr;
    }
    auto ctx = std::make_shared<ExtensionContext>(std::string(extensionId),
                                                  std::string(contextType), backend);
    // Weak, because the context owns the backend and the backend holds this emitter: a shared
    // pointer would form a cycle and neither would be freed. A notice that outlives its context is
    // dropped.
    std::weak_ptr<EventDispatcher> weak = ctx;
    backend->setEmitter([weak](std::string code, std::string level) {
        Loop::current().post([weak, code = std::move(code), level = std::move(level)] {
            if (const auto target = weak.lock()) {
                StatusEvent event(code, level);
                target->dispatchEvent(event);
            }
        });
    });
    return ctx;
}

ExtensionContext::ExtensionContext(std::string extensionId, std::string contextType,
                                   std::shared_ptr<ExtensionBackend> backend)
    : extensionId_(std::move(extensionId)),
      contextType_(std::move(contextType)),
      backend_(std::move(backend)) {}

ExtensionContext::~ExtensionContext() {
    dispose();
}

Value ExtensionContext::call(std::string_view function, const ValueList& args) {
    if (!backend_) {
        throw ExtensionError(extensionId_ + ": call of " + std::string(function) +
                             " on a disposed context");
    }
    const auto backend = backend_;  // the call may dispose the context
    try {
        return backend->call(function, args);
    } catch (const ExtensionError&) {
        // Already the promised type, so it passes unchanged; other standard exceptions are wrapped
        // below with the extension id and function name.
        throw;
    } catch (const std::exception& e) {
        throw ExtensionError(extensionId_ + "." + std::string(function) + ": " + e.what());
    }
}

void ExtensionContext::dispose() {
    if (!backend_) return;
    // Moving empties backend_ first, so a nested dispose() returns at once. The emitter goes next,
    // so notices raised during the backend's own dispose() are dropped.
    const auto backend = std::move(backend_);
    backend->setEmitter(nullptr);
    backend->dispose();
}

}  // namespace runtime
