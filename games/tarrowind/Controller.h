#pragma once
// Tarrowind's flow controller: the engine's flow over Tarrowind's screens, story and scenes.
#include "engine/flow/FlowController.h"

namespace tarrowind {

class Controller : public engine::FlowController {
  public:
    Controller();
};

}  // namespace tarrowind
