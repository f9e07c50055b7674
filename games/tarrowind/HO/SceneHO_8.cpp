/*
 * Binds art number 8 to the WORDS search, at story index 9.
 */
#include "SceneHO_8.h"

namespace tarrowind::HO {

SceneHO_8::SceneHO_8() : CatalogueScene({8, engine::HoType::WORDS}) {}

}  // namespace tarrowind::HO
