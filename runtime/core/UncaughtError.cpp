/*
 * Turns the exception being handled into an id, message and stack, and passes them with the owner
 * to the installed handler, or to the error log without one.
 */
#include "runtime/core/UncaughtError.h"

#include "runtime/core/Log.h"

namespace runtime {
namespace {
UncaughtErrorHandler& handler() {
    static UncaughtErrorHandler h;
    return h;
}
}  // namespace

UncaughtErrorHandler setUncaughtErrorHandler(UncaughtErrorHandler h) {
    auto previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

void reportCurrentException(OwnerId owner, std::string_view where) {
    int id = 0;
    std::string message;
    std::string stack = "at " + std::string(where);
    try {
        // Rethrowing recovers the exception's type. ModuleError must be caught before its base
        // std::exception, or its id and stack would be lost.
        throw;
    } catch (const ModuleError& e) {
        id = e.id();
        message = e.what();
        if (!e.stack().empty()) stack = e.stack();
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown exception";
    }
    if (handler()) {
        handler()(owner, id, message, stack);
        return;
    }
    logError("runtime", "uncaught error " + stack + ": " + message);
}

}  // namespace runtime
