/*
 * Ties art number 14 to the WORDS search for the plain mine scene.
 */
#include "SceneHO_14.h"

namespace velmora::HO {

SceneHO_14::SceneHO_14() : CatalogueScene({14, engine::HoType::WORDS}) {}

}  // namespace velmora::HO
