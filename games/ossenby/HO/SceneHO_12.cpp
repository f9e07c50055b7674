/*
 * Builds scene 12 from its art number, without story mode.
 */
#include "SceneHO_12.h"

namespace ossenby::HO {

SceneHO_12::SceneHO_12() : CatalogueScene({12, std::nullopt}) {}

}  // namespace ossenby::HO
