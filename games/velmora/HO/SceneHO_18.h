#pragma once
// Velmora's scene 18: the theatre backstage.
#include "engine/SceneCatalogue.h"

namespace velmora::HO {

class SceneHO_18 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_18();
};

}  // namespace velmora::HO
