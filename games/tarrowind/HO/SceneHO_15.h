#pragma once
// Tarrowind's scene 15: the weather station.
#include "engine/SceneCatalogue.h"

namespace tarrowind::HO {

class SceneHO_15 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_15();
};

}  // namespace tarrowind::HO
