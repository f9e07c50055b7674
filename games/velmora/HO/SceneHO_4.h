#pragma once
// Velmora's scene 4: the laboratory.
#include "engine/SceneCatalogue.h"

namespace velmora::HO {

class SceneHO_4 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_4();
};

}  // namespace velmora::HO
