/*
 * Ties art number 12 to the SHAPES search; play itself comes from BaseHO.
 */
#include "SceneHO_12.h"

namespace velmora::HO {

SceneHO_12::SceneHO_12() : CatalogueScene({12, engine::HoType::SHAPES}) {}

}  // namespace velmora::HO
