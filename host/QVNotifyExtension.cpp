/*
 * Keeps one extension context in a function-local static and sends poll requests through it. The
 * constructor opens and initialises the context when none is held yet; checkPollService checks the
 * channel, then the context, before it calls in. A context that could not be opened is only traced
 * at construction and surfaces later as the runtime_error of checkPollService.
 */
#include "host/QVNotifyExtension.h"

#include <cctype>
#include <memory>
#include <stdexcept>

#include "runtime/app/Trace.h"
#include "runtime/extensions/ExtensionContext.h"
#include "runtime/extensions/ExtensionRegistry.h"

namespace host {
namespace {

std::shared_ptr<runtime::ExtensionContext>& context() {
    static std::shared_ptr<runtime::ExtensionContext> c;
    return c;
}

}  // namespace

QVNotifyExtension::QVNotifyExtension() {
    runtime::trace("in QVNotifyExtension Constructor");
    if (context()) return;
    runtime::trace("Creating extension context.");
    if (runtime::ExtensionRegistry::has(kExtensionId))
        context() = runtime::ExtensionContext::create(kExtensionId, kContextType);
    if (!context()) {
        runtime::trace("Failed to create extension context.");
        return;
    }
    try {
        // A throw here is traced and the context is kept, so later constructions return early
        // without calling initExtension again.
        context()->call("initExtension");
    } catch (const std::exception& e) {
        runtime::trace(std::string("initExtension failed: ") + e.what());
    }
}

bool QVNotifyExtension::validChannel(std::string_view channel) {
    // The cast is needed because isalnum is undefined for negative char values other than EOF. An
    // empty channel passes.
    for (const char c : channel)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

void QVNotifyExtension::checkPollService(std::string_view channel, std::string_view ctx) {
    if (!validChannel(channel)) throw std::invalid_argument(kBadChannel);
    if (!context()) throw std::runtime_error("no notification extension context");
    context()->call("checkPollService", {runtime::Value(channel), runtime::Value(ctx)});
}

void QVNotifyExtension::resetForTests() {
    context().reset();
}

}  // namespace host
