/*
 * Binds art number 10 to the WORDS search, at story index 12.
 */
#include "SceneHO_10.h"

namespace tarrowind::HO {

SceneHO_10::SceneHO_10() : CatalogueScene({10, engine::HoType::WORDS}) {}

}  // namespace tarrowind::HO
