#pragma once
// Tarrowind's flow controller.
#include "engine/BaseController.h"

namespace tarrowind {

class Controller : public engine::BaseController {
  public:
    Controller();
};

}  // namespace tarrowind
