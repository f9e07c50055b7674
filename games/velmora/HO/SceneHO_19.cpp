/*
 * Ties art number 19, the highest in the catalogue's order, to the WORDS search.
 */
#include "SceneHO_19.h"

namespace velmora::HO {

SceneHO_19::SceneHO_19() : CatalogueScene({19, engine::HoType::WORDS}) {}

}  // namespace velmora::HO
