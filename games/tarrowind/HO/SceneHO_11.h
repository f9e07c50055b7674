#pragma once
// Tarrowind's scene 11: the lifeboat station.
#include "engine/SceneCatalogue.h"

namespace tarrowind::HO {

class SceneHO_11 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_11();
};

}  // namespace tarrowind::HO
