/*
 * Ties art number 10 to the WORDS search; play itself comes from BaseHO.
 */
#include "SceneHO_10.h"

namespace velmora::HO {

SceneHO_10::SceneHO_10() : CatalogueScene({10, engine::HoType::WORDS}) {}

}  // namespace velmora::HO
