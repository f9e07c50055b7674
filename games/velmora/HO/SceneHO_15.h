#pragma once
// Velmora's scene 15: the castle hall.
#include "engine/SceneCatalogue.h"

namespace velmora::HO {

class SceneHO_15 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_15();
};

}  // namespace velmora::HO
