/*
 * Binds art number 1 to the WORDS search, at story index 2.
 */
#include "SceneHO_1.h"

namespace tarrowind::HO {

SceneHO_1::SceneHO_1() : CatalogueScene({1, engine::HoType::WORDS}) {}

}  // namespace tarrowind::HO
