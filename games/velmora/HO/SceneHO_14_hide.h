#pragma once
// Velmora's scene 14: the torch variant of the old mine, played in story mode.
#include "engine/SceneCatalogue.h"
#include "engine/SpyGlassHoScenes.h"

namespace velmora::HO {

class SceneHO_14_hide : public engine::CatalogueScene<engine::SpyGlassHoScenes> {
  public:
    SceneHO_14_hide();
};

}  // namespace velmora::HO
