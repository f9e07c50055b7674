#pragma once
// Velmora's scene 10: the music room.
#include "engine/SceneCatalogue.h"

namespace velmora::HO {

class SceneHO_10 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_10();
};

}  // namespace velmora::HO
