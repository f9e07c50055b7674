#pragma once
// Velmora's scene 13: the bakery.
#include "engine/SceneCatalogue.h"

namespace velmora::HO {

class SceneHO_13 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_13();
};

}  // namespace velmora::HO
