/*
 * Hands the engine's flow controller Ossenby's front screens, flow screens and scene catalogue.
 */
#include "Controller.h"

#include "FlowScreens.h"
#include "FrontScreens.h"
#include "HO/Catalogue.h"

namespace ossenby {

Controller::Controller()
    : engine::FlowController(frontScreens(), flowScreens(), &HO::sceneCatalogue()) {}

}  // namespace ossenby
