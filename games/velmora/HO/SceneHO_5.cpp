/*
 * Ties art number 5 to the IMAGES search for the plain cellar scene.
 */
#include "SceneHO_5.h"

namespace velmora::HO {

SceneHO_5::SceneHO_5() : CatalogueScene({5, engine::HoType::IMAGES}) {}

}  // namespace velmora::HO
