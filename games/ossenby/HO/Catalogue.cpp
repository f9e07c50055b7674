/*
 * Registers Ossenby's fourteen scene classes and sets their order, once, on first use.
 */
#include "Catalogue.h"

#include "SceneHO_4.h"
#include "Scenes.h"

namespace ossenby::HO {

const engine::SceneCatalogue& sceneCatalogue() {
    static const engine::SceneCatalogue catalogue = [] {
        engine::SceneCatalogue c;
        c.addPlain<SceneHO_1, SceneHO_2, SceneHO_3, SceneHO_4, SceneHO_5, SceneHO_6, SceneHO_7,
                   SceneHO_8, SceneHO_9, SceneHO_10, SceneHO_11, SceneHO_12, SceneHO_13,
                   SceneHO_14>();
        // Each number from 1 to 14 appears once; scene 4, which shows the zoom tip, leads.
        c.setOrder({4, 1, 3, 6, 7, 13, 2, 5, 14, 8, 12, 9, 10, 11});
        return c;
    }();
    return catalogue;
}

}  // namespace ossenby::HO
