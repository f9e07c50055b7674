#pragma once
// Ossenby's flow controller: the engine's flow over Ossenby's screens, story and scenes.
#include "engine/flow/FlowController.h"

namespace ossenby {

class Controller : public engine::FlowController {
  public:
    Controller();
};

}  // namespace ossenby
