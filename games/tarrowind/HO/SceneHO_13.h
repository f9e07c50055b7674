#pragma once
// Tarrowind's scene 13: the pier fair.
#include "engine/level/SceneCatalogue.h"

namespace tarrowind::HO {

class SceneHO_13 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_13();

  protected:
    // The level's start, then the first-play zoom tip.
    void isAdded(runtime::Event& event) override;

  private:
    void showTutorial();
};

}  // namespace tarrowind::HO
