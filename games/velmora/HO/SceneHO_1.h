#pragma once
// Velmora's scene 1: the attic.
#include "engine/level/SceneCatalogue.h"

namespace velmora::HO {

class SceneHO_1 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_1();

  protected:
    // The level's start, then the first-play zoom tip.
    void isAdded(runtime::Event& event) override;

  private:
    void showTutorial();
};

}  // namespace velmora::HO
