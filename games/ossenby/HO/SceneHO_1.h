#pragma once
// Ossenby's scene 1: the farmyard.
#include "engine/SceneCatalogue.h"

namespace ossenby::HO {

class SceneHO_1 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_1();
};

}  // namespace ossenby::HO
