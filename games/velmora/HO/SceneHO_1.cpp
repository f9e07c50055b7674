/*
 * Sets up scene 1 as a WORDS search and shows the zoom tip each time isAdded runs, after the base
 * class has handled the event.
 */
#include "SceneHO_1.h"

namespace velmora::HO {

SceneHO_1::SceneHO_1() : CatalogueScene({1, engine::HoType::WORDS}) {}

void SceneHO_1::isAdded(runtime::Event& event) {
    CatalogueScene::isAdded(event);
    showTutorial();
}

void SceneHO_1::showTutorial() {
    engine::showZoomTip(*this);
}

}  // namespace velmora::HO
