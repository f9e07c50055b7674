#pragma once
// Velmora's scene 8: the greenhouse.
#include "engine/SceneCatalogue.h"

namespace velmora::HO {

class SceneHO_8 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_8();
};

}  // namespace velmora::HO
