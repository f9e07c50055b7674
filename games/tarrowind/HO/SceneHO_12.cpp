/*
 * Binds art number 12 to the SHAPES search, at story index 14.
 */
#include "SceneHO_12.h"

namespace tarrowind::HO {

SceneHO_12::SceneHO_12() : CatalogueScene({12, engine::HoType::SHAPES}) {}

}  // namespace tarrowind::HO
