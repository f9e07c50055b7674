#pragma once
// Ossenby's scene 9: the fire station.
#include "engine/SceneCatalogue.h"

namespace ossenby::HO {

class SceneHO_9 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_9();
};

}  // namespace ossenby::HO
