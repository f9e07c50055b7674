#include "Controller.h"

#include "FrontScreens.h"

namespace ossenby {

Controller::Controller() : engine::BaseController(frontScreens()) {}

}  // namespace ossenby
