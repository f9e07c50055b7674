#pragma once
// Tarrowind's scene 12: the sea cave.
#include "engine/SceneCatalogue.h"

namespace tarrowind::HO {

class SceneHO_12 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_12();
};

}  // namespace tarrowind::HO
