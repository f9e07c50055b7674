/*
 * Binds art number 15 to the IMAGES search, at story index 1.
 */
#include "SceneHO_15.h"

namespace tarrowind::HO {

SceneHO_15::SceneHO_15() : CatalogueScene({15, engine::HoType::IMAGES}) {}

}  // namespace tarrowind::HO
