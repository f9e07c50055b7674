/*
 * Ties art number 7 to the SHAPES search and adds no steps of its own.
 */
#include "SceneHO_7.h"

namespace velmora::HO {

SceneHO_7::SceneHO_7() : CatalogueScene({7, engine::HoType::SHAPES}) {}

}  // namespace velmora::HO
