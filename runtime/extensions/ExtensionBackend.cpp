/*
 * Passes status notices from a backend to whichever emitter is installed, and drops them while
 * there is none.
 */
#include "runtime/extensions/ExtensionBackend.h"

namespace runtime {

void ExtensionBackend::emitStatus(std::string code, std::string level) {
    // Copied under the lock but called outside it, so an emitter may call setEmitter() without
    // deadlock.
    Emitter emitter;
    {
        std::lock_guard lock(mutex_);
        emitter = emitter_;
    }
    if (emitter) emitter(std::move(code), std::move(level));
}

void ExtensionBackend::setEmitter(Emitter emitter) {
    std::lock_guard lock(mutex_);
    emitter_ = std::move(emitter);
}

}  // namespace runtime
