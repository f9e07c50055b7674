/*
 * Ties art number 15 to the IMAGES search; play itself comes from BaseHO.
 */
#include "SceneHO_15.h"

namespace velmora::HO {

SceneHO_15::SceneHO_15() : CatalogueScene({15, engine::HoType::IMAGES}) {}

}  // namespace velmora::HO
