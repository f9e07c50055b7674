#pragma once
// Ossenby's scene 11: the ice-cream café.
#include "engine/SceneCatalogue.h"

namespace ossenby::HO {

class SceneHO_11 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_11();
};

}  // namespace ossenby::HO
