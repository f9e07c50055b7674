/*
 * Binds art number 16 to the IMAGES search, at story index 15.
 */
#include "SceneHO_16.h"

namespace tarrowind::HO {

SceneHO_16::SceneHO_16() : CatalogueScene({16, engine::HoType::IMAGES}) {}

}  // namespace tarrowind::HO
