#pragma once
// Ossenby's scene 12: the village fair.
#include "engine/SceneCatalogue.h"

namespace ossenby::HO {

class SceneHO_12 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_12();
};

}  // namespace ossenby::HO
