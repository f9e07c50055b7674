#pragma once
// Tarrowind's scene 4: the captain's cabin.
#include "engine/SceneCatalogue.h"

namespace tarrowind::HO {

class SceneHO_4 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_4();
};

}  // namespace tarrowind::HO
