/*
 * Builds the torch variant on the same art number and search type as plain scene 11, then adds the
 * spy glass once the base is constructed.
 */
#include "SceneHO_11_hide.h"

namespace velmora::HO {

SceneHO_11_hide::SceneHO_11_hide() : CatalogueScene({11, engine::HoType::WORDS, true}) {
    makeSpyGlass();
}

}  // namespace velmora::HO
