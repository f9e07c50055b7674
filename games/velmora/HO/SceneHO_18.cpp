/*
 * Ties art number 18 to the WORDS search; play itself comes from BaseHO.
 */
#include "SceneHO_18.h"

namespace velmora::HO {

SceneHO_18::SceneHO_18() : CatalogueScene({18, engine::HoType::WORDS}) {}

}  // namespace velmora::HO
