#pragma once
// Tarrowind's scene 7: the boathouse.
#include "engine/SceneCatalogue.h"

namespace tarrowind::HO {

class SceneHO_7 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_7();
};

}  // namespace tarrowind::HO
