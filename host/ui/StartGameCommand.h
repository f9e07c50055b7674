#pragma once
// Starts a game module from the picker: its load begins (behind the splash) before the picker
// leaves the stage.
#include <string>

#include "hostbase/ui/ICommand.h"

namespace host {

using hostbase::ICommand;

// What the command needs of the multi-mode controller.
class GameStarter {
  public:
    virtual ~GameStarter() = default;
    virtual void loadGame(const std::string& gameURL) = 0;
    virtual void hidePicker() = 0;
};

class StartGameCommand : public ICommand {
  public:
    StartGameCommand(std::string gameURL, GameStarter& controller);
    StartGameCommand(std::string, GameStarter&&) = delete;

    std::string getLabel() const override { return label_; }
    void execute() override;

  private:
    GameStarter& controller_;
    const std::string gameURL_;
    const std::string label_;
};

}  // namespace host
