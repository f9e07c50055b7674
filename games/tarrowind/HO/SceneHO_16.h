#pragma once
// Tarrowind's scene 16: the chart room.
#include "engine/SceneCatalogue.h"

namespace tarrowind::HO {

class SceneHO_16 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_16();
};

}  // namespace tarrowind::HO
