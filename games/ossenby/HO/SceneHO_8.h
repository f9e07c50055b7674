#pragma once
// Ossenby's scene 8: the picnic meadow.
#include "engine/SceneCatalogue.h"

namespace ossenby::HO {

class SceneHO_8 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_8();
};

}  // namespace ossenby::HO
