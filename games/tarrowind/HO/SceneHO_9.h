#pragma once
// Tarrowind's scene 9: the rock pools.
#include "engine/SceneCatalogue.h"

namespace tarrowind::HO {

class SceneHO_9 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_9();
};

}  // namespace tarrowind::HO
