/*
 * Ties art number 17 to the SHAPES search for the plain forest scene.
 */
#include "SceneHO_17.h"

namespace velmora::HO {

SceneHO_17::SceneHO_17() : CatalogueScene({17, engine::HoType::SHAPES}) {}

}  // namespace velmora::HO
