/*
 * Attaches a command to an object's click, or leaves both fields null when either is missing or
 * the object already has a click listener.
 */
#include "hostbase/ui/StageButtonAdapter.h"

#include "runtime/events/MouseEvent.h"

namespace hostbase {

StageButtonAdapter::StageButtonAdapter(
    const std::shared_ptr<runtime::DisplayObjectContainer>& button,
    std::shared_ptr<ICommand> command) {
    if (!button || !command || button->hasEventListener(runtime::MouseEvent::CLICK)) return;
    button_ = button;
    command_ = std::move(command);
    // The listener holds the command itself and not `this`, so the binding outlasts the adapter.
    button->addEventListener(runtime::MouseEvent::CLICK, [cmd = command_](runtime::Event& e) {
        cmd->execute();
        e.preventDefault();
        e.stopImmediatePropagation();
    });
}

}  // namespace hostbase
