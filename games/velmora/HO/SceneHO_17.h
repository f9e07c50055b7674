#pragma once
// Velmora's scene 17: the forest at night.
#include "engine/SceneCatalogue.h"

namespace velmora::HO {

class SceneHO_17 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_17();
};

}  // namespace velmora::HO
