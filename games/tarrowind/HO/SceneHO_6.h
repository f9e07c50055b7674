#pragma once
// Tarrowind's scene 6: the seaside tavern.
#include "engine/SceneCatalogue.h"

namespace tarrowind::HO {

class SceneHO_6 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_6();
};

}  // namespace tarrowind::HO
