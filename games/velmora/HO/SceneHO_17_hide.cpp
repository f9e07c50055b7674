/*
 * Builds the torch variant with the SHAPES search of plain scene 17, then adds the spy glass once
 * the base is constructed.
 */
#include "SceneHO_17_hide.h"

namespace velmora::HO {

SceneHO_17_hide::SceneHO_17_hide() : CatalogueScene({17, engine::HoType::SHAPES, true}) {
    makeSpyGlass();
}

}  // namespace velmora::HO
