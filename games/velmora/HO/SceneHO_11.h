#pragma once
// Velmora's scene 11: the harbour at dusk.
#include "engine/SceneCatalogue.h"

namespace velmora::HO {

class SceneHO_11 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_11();
};

}  // namespace velmora::HO
