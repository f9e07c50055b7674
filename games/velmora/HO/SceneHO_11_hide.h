#pragma once
// Velmora's scene 11: the torch variant of the harbour at dusk, played in story mode.
#include "engine/SceneCatalogue.h"
#include "engine/SpyGlassHoScenes.h"

namespace velmora::HO {

class SceneHO_11_hide : public engine::CatalogueScene<engine::SpyGlassHoScenes> {
  public:
    SceneHO_11_hide();
};

}  // namespace velmora::HO
