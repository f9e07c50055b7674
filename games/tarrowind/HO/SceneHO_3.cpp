/*
 * Binds art number 3 to the SHAPES search, at story index 11.
 */
#include "SceneHO_3.h"

namespace tarrowind::HO {

SceneHO_3::SceneHO_3() : CatalogueScene({3, engine::HoType::SHAPES}) {}

}  // namespace tarrowind::HO
