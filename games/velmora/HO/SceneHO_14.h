#pragma once
// Velmora's scene 14: the old mine.
#include "engine/SceneCatalogue.h"

namespace velmora::HO {

class SceneHO_14 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_14();
};

}  // namespace velmora::HO
