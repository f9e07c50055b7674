#pragma once
// Tarrowind's scene 1: the lighthouse lamp room.
#include "engine/SceneCatalogue.h"

namespace tarrowind::HO {

class SceneHO_1 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_1();
};

}  // namespace tarrowind::HO
