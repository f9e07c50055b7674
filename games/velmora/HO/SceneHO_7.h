#pragma once
// Velmora's scene 7: the toy shop.
#include "engine/SceneCatalogue.h"

namespace velmora::HO {

class SceneHO_7 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_7();
};

}  // namespace velmora::HO
