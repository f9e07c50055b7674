#pragma once
// The play-mode choice of the games with dialog screens: "StoryMode", "ArcadeMode" or
// "ReturnToMenu".
#include "engine/screens/DialogScreen.h"

namespace engine {

class GameModeScreen : public DialogScreen {
  public:
    explicit GameModeScreen(std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);
};

}  // namespace engine
