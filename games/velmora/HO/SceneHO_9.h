#pragma once
// Velmora's scene 9: the market square.
#include "engine/SceneCatalogue.h"

namespace velmora::HO {

class SceneHO_9 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_9();
};

}  // namespace velmora::HO
