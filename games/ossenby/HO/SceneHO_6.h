#pragma once
// Ossenby's scene 6: the toy workshop.
#include "engine/SceneCatalogue.h"

namespace ossenby::HO {

class SceneHO_6 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_6();
};

}  // namespace ossenby::HO
