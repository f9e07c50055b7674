#pragma once
// Velmora's scene 16: the clockmaker's workshop.
#include "engine/SceneCatalogue.h"

namespace velmora::HO {

class SceneHO_16 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_16();
};

}  // namespace velmora::HO
