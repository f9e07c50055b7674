/*
 * Defers, cancels and reports loads for the file loaders, which each keep one pending handle.
 */
#include "runtime/files/PackagedLoad.h"

#include "runtime/core/Log.h"
#include "runtime/module/ModuleEvents.h"

namespace runtime::files {

void schedule(EventDispatcher& target, Loop::Handle& pending, std::function<void()> finish) {
    cancel(pending);
    // The target must be owned by a shared_ptr; otherwise this pointer is empty and finish never
    // runs. Being weak, it does not keep an abandoned loader alive.
    std::weak_ptr<EventDispatcher> weak = target.weak_from_this();
    pending = Loop::current().callLater(0, [weak, finish = std::move(finish)] {
        // Held while it reports: a listener may drop the last other reference.
        if (const auto self = weak.lock()) finish();
    });
}

void cancel(Loop::Handle& pending) {
    if (pending != 0) (void)Loop::current().cancel(pending);
    pending = 0;
}

void reportFailure(EventDispatcher& target, std::string_view tag, const std::string& text) {
    logError(tag, text);
    LoadErrorEvent event(text);
    target.dispatchEvent(event);
}

}  // namespace runtime::files
