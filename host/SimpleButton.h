#pragma once
// The host's own labelled button: a green rounded box with the command's label over a dark
// shadow; a click runs the command.
#include <memory>

#include "hostbase/ui/ICommand.h"
#include "runtime/display/Sprite.h"

namespace host {

using hostbase::ICommand;

class SimpleButton : public runtime::Sprite {
  public:
    explicit SimpleButton(std::shared_ptr<ICommand> cmd);
    const std::shared_ptr<ICommand>& command() const { return cmd_; }

  private:
    std::shared_ptr<ICommand> cmd_;
};

}  // namespace host
