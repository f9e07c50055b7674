/*
 * Runs a picker choice by calling the GameStarter it holds by reference, which must outlive the
 * command.
 */
#include "host/ui/StartGameCommand.h"

namespace host {

// label_ reads the member gameURL_, since the parameter has been moved from; gameURL_ must
// therefore stay declared before label_.
StartGameCommand::StartGameCommand(std::string gameURL, GameStarter& controller)
    : controller_(controller),
      gameURL_(std::move(gameURL)),
      label_("StartGameCommand: " + gameURL_) {}

void StartGameCommand::execute() {
    controller_.loadGame(gameURL_);
    controller_.hidePicker();
}

}  // namespace host
