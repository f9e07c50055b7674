#pragma once
// Binds a placed object's click to a command, unless the object already answers clicks. A
// click runs the command, then is stopped at once: no later listener, on the object or its
// parents, sees it. The binding lives as long as the object's click listener.
#include <memory>

#include "hostbase/ui/ICommand.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace hostbase {

class StageButtonAdapter {
  public:
    StageButtonAdapter(const std::shared_ptr<runtime::DisplayObjectContainer>& button,
                       std::shared_ptr<ICommand> command);

    // Both null when the adapter refused to bind.
    std::shared_ptr<runtime::DisplayObjectContainer> button() const { return button_.lock(); }
    const std::shared_ptr<ICommand>& command() const { return command_; }

  private:
    std::weak_ptr<runtime::DisplayObjectContainer> button_;
    std::shared_ptr<ICommand> command_;
};

}  // namespace hostbase
