#pragma once
// The time-up dialog of the games with dialog screens: "PlayAgain" or "TimeUpReturnToMenu".
#include "engine/screens/DialogScreen.h"

namespace engine {

class TimeUpScreen : public DialogScreen {
  public:
    explicit TimeUpScreen(std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);
};

}  // namespace engine
