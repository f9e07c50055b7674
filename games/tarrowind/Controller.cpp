#include "Controller.h"

#include "FrontScreens.h"

namespace tarrowind {

Controller::Controller() : engine::BaseController(frontScreens()) {}

}  // namespace tarrowind
