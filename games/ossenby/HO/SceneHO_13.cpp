/*
 * Builds scene 13 from its art number, without story mode.
 */
#include "SceneHO_13.h"

namespace ossenby::HO {

SceneHO_13::SceneHO_13() : CatalogueScene({13, std::nullopt}) {}

}  // namespace ossenby::HO
