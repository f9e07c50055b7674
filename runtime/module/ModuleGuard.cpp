/*
 * Runs module code under its owner and turns whatever it throws into a log line and a call to the
 * module's error sink. Errors caught elsewhere take the same path through the handler installed at
 * static initialization.
 */
#include "runtime/module/ModuleGuard.h"

#include "runtime/core/Log.h"
#include "runtime/module/Module.h"

namespace runtime {

void reportUncaughtError(OwnerId owner, int id, std::string_view message, std::string_view stack) {
    // An owner without a live module, such as one already detached, is logged as "host" and
    // reaches no sink.
    const auto module = ModuleContext::forOwner(owner);
    const std::string from = module ? module->fileName() : std::string("host");
    std::string line = "uncaught error in " + from + ": " + std::string(message);
    if (!stack.empty()) line += "\n" + std::string(stack);
    logError("Module", line);
    if (module) module->reportError(id, std::string(message), std::string(stack));
}

namespace {
// Errors thrown by timers, frames, tweens and listeners reach the owner's loader too.
const bool handlerInstalled = [] {
    setUncaughtErrorHandler(
        [](OwnerId owner, int id, std::string_view message, std::string_view stack) {
            reportUncaughtError(owner, id, message, stack);
        });
    return true;
}();
}  // namespace

bool runModuleCode(OwnerId owner, std::string_view where, const std::function<void()>& fn) {
    const std::string at = "at " + std::string(where);
    try {
        // The scope lies inside the try, so it has ended before a catch block reports the error.
        OwnerScope scope(owner);
        fn();
        return true;
    } catch (const ModuleError& e) {
        // Only ModuleError carries an id and a stack; the others get id 0 and the place, such as
        // "at addedToStage".
        reportUncaughtError(owner, e.id(), e.what(), e.stack().empty() ? at : e.stack());
    } catch (const std::exception& e) {
        reportUncaughtError(owner, 0, e.what(), at);
    } catch (...) {
        reportUncaughtError(owner, 0, "unknown exception", at);
    }
    return false;
}

}  // namespace runtime
