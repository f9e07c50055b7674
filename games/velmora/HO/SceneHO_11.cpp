/*
 * Ties art number 11 to the WORDS search for the plain harbour scene.
 */
#include "SceneHO_11.h"

namespace velmora::HO {

SceneHO_11::SceneHO_11() : CatalogueScene({11, engine::HoType::WORDS}) {}

}  // namespace velmora::HO
