/*
 * Builds scene 9 from its art number, without story mode.
 */
#include "SceneHO_9.h"

namespace ossenby::HO {

SceneHO_9::SceneHO_9() : CatalogueScene({9, std::nullopt}) {}

}  // namespace ossenby::HO
