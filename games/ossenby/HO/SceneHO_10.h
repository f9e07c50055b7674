#pragma once
// Ossenby's scene 10: the flower shop.
#include "engine/SceneCatalogue.h"

namespace ossenby::HO {

class SceneHO_10 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_10();
};

}  // namespace ossenby::HO
