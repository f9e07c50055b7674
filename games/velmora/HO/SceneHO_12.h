#pragma once
// Velmora's scene 12: the forge.
#include "engine/SceneCatalogue.h"

namespace velmora::HO {

class SceneHO_12 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_12();
};

}  // namespace velmora::HO
