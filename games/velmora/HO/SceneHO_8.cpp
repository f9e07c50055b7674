/*
 * Ties art number 8 to the WORDS search; play itself comes from BaseHO.
 */
#include "SceneHO_8.h"

namespace velmora::HO {

SceneHO_8::SceneHO_8() : CatalogueScene({8, engine::HoType::WORDS}) {}

}  // namespace velmora::HO
