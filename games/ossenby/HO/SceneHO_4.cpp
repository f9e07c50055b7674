/*
 * Builds scene 4 from its art number and shows the zoom tip once added.
 */
#include "SceneHO_4.h"

namespace ossenby::HO {

SceneHO_4::SceneHO_4() : CatalogueScene({4, std::nullopt}) {}

void SceneHO_4::isAdded(runtime::Event& event) {
    CatalogueScene::isAdded(event);
    showTutorial();
}

void SceneHO_4::showTutorial() {
    engine::showZoomTip(*this);
}

}  // namespace ossenby::HO
