/*
 * Binds art number 2 to the WORDS search, at story index 8.
 */
#include "SceneHO_2.h"

namespace tarrowind::HO {

SceneHO_2::SceneHO_2() : CatalogueScene({2, engine::HoType::WORDS}) {}

}  // namespace tarrowind::HO
