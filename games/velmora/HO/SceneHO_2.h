#pragma once
// Velmora's scene 2: the kitchen.
#include "engine/SceneCatalogue.h"

namespace velmora::HO {

class SceneHO_2 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_2();
};

}  // namespace velmora::HO
