/*
 * Ties art number 4 to the WORDS search and ends the first-play tips as soon as the scene is
 * constructed, before it is added anywhere.
 */
#include "SceneHO_4.h"

namespace velmora::HO {

SceneHO_4::SceneHO_4() : CatalogueScene({4, engine::HoType::WORDS}) {
    engine::endFirstPlayTipsPastFirstScene();
}

}  // namespace velmora::HO
