#pragma once
// Velmora's scene 6: the tailor's shop.
#include "engine/SceneCatalogue.h"

namespace velmora::HO {

class SceneHO_6 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_6();
};

}  // namespace velmora::HO
