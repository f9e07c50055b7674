/*
 * Builds the torch variant with the IMAGES search of plain scene 5, then adds the spy glass once
 * the base is constructed.
 */
#include "SceneHO_5_hide.h"

namespace velmora::HO {

SceneHO_5_hide::SceneHO_5_hide() : CatalogueScene({5, engine::HoType::IMAGES, true}) {
    makeSpyGlass();
}

}  // namespace velmora::HO
