/*
 * Builds scene 1 from its art number, without story mode.
 */
#include "SceneHO_1.h"

namespace ossenby::HO {

SceneHO_1::SceneHO_1() : CatalogueScene({1, std::nullopt}) {}

}  // namespace ossenby::HO
