/*
 * Binds art number 13 to the WORDS search and adds the zoom tip once the base has handled the
 * scene's being added.
 */
#include "SceneHO_13.h"

namespace tarrowind::HO {

SceneHO_13::SceneHO_13() : CatalogueScene({13, engine::HoType::WORDS}) {}

void SceneHO_13::isAdded(runtime::Event& event) {
    CatalogueScene::isAdded(event);
    showTutorial();
}

void SceneHO_13::showTutorial() {
    engine::showZoomTip(*this);
}

}  // namespace tarrowind::HO
