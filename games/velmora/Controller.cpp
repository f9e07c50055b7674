#include "Controller.h"

#include "FrontScreens.h"

namespace velmora {

Controller::Controller() : engine::BaseController(frontScreens()) {}

}  // namespace velmora
