/*
 * Binds art number 11 to the WORDS search, at story index 13.
 */
#include "SceneHO_11.h"

namespace tarrowind::HO {

SceneHO_11::SceneHO_11() : CatalogueScene({11, engine::HoType::WORDS}) {}

}  // namespace tarrowind::HO
