#pragma once
// Tarrowind's scene 3: the fish market.
#include "engine/SceneCatalogue.h"

namespace tarrowind::HO {

class SceneHO_3 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_3();
};

}  // namespace tarrowind::HO
