#pragma once
// Velmora's flow controller.
#include "engine/BaseController.h"

namespace velmora {

class Controller : public engine::BaseController {
  public:
    Controller();
};

}  // namespace velmora
