/*
 * Ties art number 6 to the WORDS search; play itself comes from BaseHO.
 */
#include "SceneHO_6.h"

namespace velmora::HO {

SceneHO_6::SceneHO_6() : CatalogueScene({6, engine::HoType::WORDS}) {}

}  // namespace velmora::HO
