/*
 * Builds scene 5 from its art number, without story mode.
 */
#include "SceneHO_5.h"

namespace ossenby::HO {

SceneHO_5::SceneHO_5() : CatalogueScene({5, std::nullopt}) {}

}  // namespace ossenby::HO
