#pragma once
// Velmora's scene 5: the torch variant of the wine cellar, played in story mode.
#include "engine/SceneCatalogue.h"
#include "engine/SpyGlassHoScenes.h"

namespace velmora::HO {

class SceneHO_5_hide : public engine::CatalogueScene<engine::SpyGlassHoScenes> {
  public:
    SceneHO_5_hide();
};

}  // namespace velmora::HO
