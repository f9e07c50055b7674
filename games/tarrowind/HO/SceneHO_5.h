#pragma once
// Tarrowind's scene 5: the sandy beach.
#include "engine/SceneCatalogue.h"

namespace tarrowind::HO {

class SceneHO_5 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_5();
};

}  // namespace tarrowind::HO
