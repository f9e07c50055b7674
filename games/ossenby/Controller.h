#pragma once
// Ossenby's flow controller.
#include "engine/BaseController.h"

namespace ossenby {

class Controller : public engine::BaseController {
  public:
    Controller();
};

}  // namespace ossenby
