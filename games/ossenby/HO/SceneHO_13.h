#pragma once
// Ossenby's scene 13: the camping site.
#include "engine/SceneCatalogue.h"

namespace ossenby::HO {

class SceneHO_13 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_13();
};

}  // namespace ossenby::HO
