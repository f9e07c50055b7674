#pragma once
// Tarrowind's scene 10: the cliff-top garden.
#include "engine/SceneCatalogue.h"

namespace tarrowind::HO {

class SceneHO_10 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_10();
};

}  // namespace tarrowind::HO
