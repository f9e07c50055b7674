/*
 * Builds the torch variant on art number 14, with true as the third value, then adds the spy glass
 * to the constructed base.
 */
#include "SceneHO_14_hide.h"

namespace velmora::HO {

SceneHO_14_hide::SceneHO_14_hide() : CatalogueScene({14, engine::HoType::WORDS, true}) {
    makeSpyGlass();
}

}  // namespace velmora::HO
