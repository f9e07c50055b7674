/*
 * Builds scene 8 from its art number, without story mode.
 */
#include "SceneHO_8.h"

namespace ossenby::HO {

SceneHO_8::SceneHO_8() : CatalogueScene({8, std::nullopt}) {}

}  // namespace ossenby::HO
