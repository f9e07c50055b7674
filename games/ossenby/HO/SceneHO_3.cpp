/*
 * Builds scene 3 from its art number, without story mode.
 */
#include "SceneHO_3.h"

namespace ossenby::HO {

SceneHO_3::SceneHO_3() : CatalogueScene({3, std::nullopt}) {}

}  // namespace ossenby::HO
