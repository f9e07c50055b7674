/*
 * Ties art number 9 to the SHAPES search and adds no steps of its own.
 */
#include "SceneHO_9.h"

namespace velmora::HO {

SceneHO_9::SceneHO_9() : CatalogueScene({9, engine::HoType::SHAPES}) {}

}  // namespace velmora::HO
