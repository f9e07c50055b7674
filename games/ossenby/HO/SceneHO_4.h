#pragma once
// Ossenby's scene 4: the playground.
#include "engine/level/SceneCatalogue.h"

namespace ossenby::HO {

class SceneHO_4 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_4();

  protected:
    // The level's start, then the first-play zoom tip.
    void isAdded(runtime::Event& event) override;

  private:
    void showTutorial();
};

}  // namespace ossenby::HO
