#pragma once
// The new-game-or-continue offer of the games with dialog screens: "NewGame" or "Continue".
#include "engine/screens/DialogScreen.h"

namespace engine {

class ContinueNewGameScreen : public DialogScreen {
  public:
    static constexpr const char* kQuestion =
        "Do you want to start a new game or continue your saved progress?";

    explicit ContinueNewGameScreen(std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);
};

}  // namespace engine
