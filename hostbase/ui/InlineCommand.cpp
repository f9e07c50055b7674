/*
 * Runs a stored callback with stored arguments; a callback without parameters is wrapped to fit
 * the same type, so one execute serves both.
 */
#include "hostbase/ui/InlineCommand.h"

namespace hostbase {

InlineCommand::InlineCommand(std::string label, runtime::ValueFunction fnCallback,
                             runtime::ValueList args)
    : label_(std::move(label)), callback_(std::move(fnCallback)), args_(std::move(args)) {}

InlineCommand::InlineCommand(std::string label, std::function<void()> fnCallback)
    : InlineCommand(std::move(label), [fn = std::move(fnCallback)](const runtime::ValueList&) {
          // The wrapper itself is not empty, so the check in execute would not notice an empty fn.
          if (fn) fn();
          return runtime::Value();
      }) {}

void InlineCommand::execute() {
    if (callback_) (void)callback_(args_);
}

}  // namespace hostbase
