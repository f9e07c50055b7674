#pragma once
// A command made of a callback and the arguments it is called with. What the callback throws
// goes back to whoever executed the command.
#include <functional>
#include <string>

#include "hostbase/ui/ICommand.h"
#include "runtime/core/Value.h"

namespace hostbase {

class InlineCommand : public ICommand {
  public:
    InlineCommand(std::string label, runtime::ValueFunction fnCallback,
                  runtime::ValueList args = {});
    // A callback of no arguments.
    InlineCommand(std::string label, std::function<void()> fnCallback);

    std::string getLabel() const override { return label_; }
    void execute() override;

  private:
    const std::string label_;
    const runtime::ValueFunction callback_;
    const runtime::ValueList args_;
};

}  // namespace hostbase
