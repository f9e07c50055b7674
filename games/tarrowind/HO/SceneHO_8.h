#pragma once
// Tarrowind's scene 8: the cottage kitchen.
#include "engine/SceneCatalogue.h"

namespace tarrowind::HO {

class SceneHO_8 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_8();
};

}  // namespace tarrowind::HO
