#pragma once
// Tarrowind's scene 2: the harbour dock.
#include "engine/SceneCatalogue.h"

namespace tarrowind::HO {

class SceneHO_2 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_2();
};

}  // namespace tarrowind::HO
