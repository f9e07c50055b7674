#pragma once
// Ossenby's scene 5: the post office.
#include "engine/SceneCatalogue.h"

namespace ossenby::HO {

class SceneHO_5 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_5();
};

}  // namespace ossenby::HO
