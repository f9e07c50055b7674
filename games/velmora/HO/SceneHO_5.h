#pragma once
// Velmora's scene 5: the wine cellar.
#include "engine/SceneCatalogue.h"

namespace velmora::HO {

class SceneHO_5 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_5();
};

}  // namespace velmora::HO
