#pragma once
// Velmora's scene 3: the library.
#include "engine/SceneCatalogue.h"

namespace velmora::HO {

class SceneHO_3 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_3();
};

}  // namespace velmora::HO
