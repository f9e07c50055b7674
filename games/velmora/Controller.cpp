/*
 * Hands the engine's flow controller Velmora's front screens, story content and scene catalogue.
 */
#include "Controller.h"

#include "FlowScreens.h"
#include "FrontScreens.h"
#include "HO/Catalogue.h"

namespace velmora {

Controller::Controller()
    : engine::FlowController(frontScreens(), flowScreens(), &HO::sceneCatalogue()) {}

}  // namespace velmora
