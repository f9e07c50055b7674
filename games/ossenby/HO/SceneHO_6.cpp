/*
 * Builds scene 6 from its art number, without story mode.
 */
#include "SceneHO_6.h"

namespace ossenby::HO {

SceneHO_6::SceneHO_6() : CatalogueScene({6, std::nullopt}) {}

}  // namespace ossenby::HO
