/*
 * Builds scene 10 from its art number, without story mode.
 */
#include "SceneHO_10.h"

namespace ossenby::HO {

SceneHO_10::SceneHO_10() : CatalogueScene({10, std::nullopt}) {}

}  // namespace ossenby::HO
