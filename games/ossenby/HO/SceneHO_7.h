#pragma once
// Ossenby's scene 7: the greengrocer.
#include "engine/SceneCatalogue.h"

namespace ossenby::HO {

class SceneHO_7 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_7();
};

}  // namespace ossenby::HO
