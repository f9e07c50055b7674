/*
 * Builds scene 2 from its art number, without story mode.
 */
#include "SceneHO_2.h"

namespace ossenby::HO {

SceneHO_2::SceneHO_2() : CatalogueScene({2, std::nullopt}) {}

}  // namespace ossenby::HO
