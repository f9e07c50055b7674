#pragma once
// Ossenby's scene 3: the village bakery.
#include "engine/SceneCatalogue.h"

namespace ossenby::HO {

class SceneHO_3 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_3();
};

}  // namespace ossenby::HO
