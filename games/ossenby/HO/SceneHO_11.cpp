/*
 * Builds scene 11 from its art number, without story mode.
 */
#include "SceneHO_11.h"

namespace ossenby::HO {

SceneHO_11::SceneHO_11() : CatalogueScene({11, std::nullopt}) {}

}  // namespace ossenby::HO
