#pragma once
// Ossenby's scene 14: the living room.
#include "engine/SceneCatalogue.h"

namespace ossenby::HO {

class SceneHO_14 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_14();
};

}  // namespace ossenby::HO
