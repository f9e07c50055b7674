/*
 * Ties art number 13 to the WORDS search and adds no steps of its own.
 */
#include "SceneHO_13.h"

namespace velmora::HO {

SceneHO_13::SceneHO_13() : CatalogueScene({13, engine::HoType::WORDS}) {}

}  // namespace velmora::HO
