/*
 * Ties art number 3 to the SHAPES search; play itself comes from BaseHO.
 */
#include "SceneHO_3.h"

namespace velmora::HO {

SceneHO_3::SceneHO_3() : CatalogueScene({3, engine::HoType::SHAPES}) {}

}  // namespace velmora::HO
