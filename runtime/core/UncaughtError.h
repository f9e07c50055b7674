#pragma once
// What callbacks throw (timers, frames, tweens, listeners) is caught where the runtime calls
// them and handed to one handler; the module area installs one that reports the error on the
// owner's loader. Without a handler the error is logged. The loop goes on either way.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/core/Owner.h"

namespace runtime {

// An error that module code can throw with an id and a stack description of its own.
class ModuleError : public std::runtime_error {
  public:
    ModuleError(const std::string& message, int id = 0, std::string stack = {})
        : std::runtime_error(message), id_(id), stack_(std::move(stack)) {}
    int id() const { return id_; }
    const std::string& stack() const { return stack_; }

  private:
    int id_;
    std::string stack_;
};

using UncaughtErrorHandler =
    std::function<void(OwnerId owner, int id, std::string_view message, std::string_view stack)>;

// Installs the handler and returns the previous one.
UncaughtErrorHandler setUncaughtErrorHandler(UncaughtErrorHandler handler);

// Hands the current exception (call inside a catch block) to the handler.
void reportCurrentException(OwnerId owner, std::string_view where);

// Runs fn; returns false when it threw (the error has then been reported).
template <class F>
bool runGuarded(OwnerId owner, std::string_view where, F&& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        reportCurrentException(owner, where);
    }
    return false;
}

}  // namespace runtime
