#pragma once
// Tarrowind's scene 14: the shipyard.
#include "engine/SceneCatalogue.h"

namespace tarrowind::HO {

class SceneHO_14 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_14();
};

}  // namespace tarrowind::HO
