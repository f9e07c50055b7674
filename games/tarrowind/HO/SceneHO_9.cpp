/*
 * Binds art number 9 to the SHAPES search, at story index 7.
 */
#include "SceneHO_9.h"

namespace tarrowind::HO {

SceneHO_9::SceneHO_9() : CatalogueScene({9, engine::HoType::SHAPES}) {}

}  // namespace tarrowind::HO
