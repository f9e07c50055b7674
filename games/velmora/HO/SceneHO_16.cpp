/*
 * Ties art number 16 to the WORDS search and adds no steps of its own.
 */
#include "SceneHO_16.h"

namespace velmora::HO {

SceneHO_16::SceneHO_16() : CatalogueScene({16, engine::HoType::WORDS}) {}

}  // namespace velmora::HO
