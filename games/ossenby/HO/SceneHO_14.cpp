/*
 * Builds scene 14 from its art number, without story mode.
 */
#include "SceneHO_14.h"

namespace ossenby::HO {

SceneHO_14::SceneHO_14() : CatalogueScene({14, std::nullopt}) {}

}  // namespace ossenby::HO
