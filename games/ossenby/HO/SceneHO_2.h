#pragma once
// Ossenby's scene 2: the classroom.
#include "engine/SceneCatalogue.h"

namespace ossenby::HO {

class SceneHO_2 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_2();
};

}  // namespace ossenby::HO
