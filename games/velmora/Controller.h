#pragma once
// Velmora's flow controller: the engine's flow over Velmora's screens, story and scenes.
#include "engine/flow/FlowController.h"

namespace velmora {

class Controller : public engine::FlowController {
  public:
    Controller();
};

}  // namespace velmora
