#pragma once
// An action with a label that a button runs. The label is for people: only the test console's
// buttons show it.
#include <string>

namespace hostbase {

class ICommand {
  public:
    virtual ~ICommand() = default;
    virtual std::string getLabel() const = 0;
    virtual void execute() = 0;
};

}  // namespace hostbase
