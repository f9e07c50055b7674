/*
 * Builds scene 7 from its art number, without story mode.
 */
#include "SceneHO_7.h"

namespace ossenby::HO {

SceneHO_7::SceneHO_7() : CatalogueScene({7, std::nullopt}) {}

}  // namespace ossenby::HO
