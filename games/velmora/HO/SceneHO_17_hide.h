#pragma once
// Velmora's scene 17: the torch variant of the forest at night, played in story mode.
#include "engine/SceneCatalogue.h"
#include "engine/SpyGlassHoScenes.h"

namespace velmora::HO {

class SceneHO_17_hide : public engine::CatalogueScene<engine::SpyGlassHoScenes> {
  public:
    SceneHO_17_hide();
};

}  // namespace velmora::HO
