/*
 * Binds art number 14 to the WORDS search, at story index 10.
 */
#include "SceneHO_14.h"

namespace tarrowind::HO {

SceneHO_14::SceneHO_14() : CatalogueScene({14, engine::HoType::WORDS}) {}

}  // namespace tarrowind::HO
