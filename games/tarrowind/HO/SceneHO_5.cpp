/*
 * Binds art number 5 to the IMAGES search, at story index 4.
 */
#include "SceneHO_5.h"

namespace tarrowind::HO {

SceneHO_5::SceneHO_5() : CatalogueScene({5, engine::HoType::IMAGES}) {}

}  // namespace tarrowind::HO
