#pragma once
// Velmora's scene 19: the observatory.
#include "engine/SceneCatalogue.h"

namespace velmora::HO {

class SceneHO_19 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_19();
};

}  // namespace velmora::HO
