/*
 * Registers Tarrowind's sixteen scene classes and their story order once, on first use.
 */
#include "Catalogue.h"

#include "SceneHO_13.h"
#include "Scenes.h"

namespace tarrowind::HO {

const engine::SceneCatalogue& sceneCatalogue() {
    static const engine::SceneCatalogue catalogue = [] {
        engine::SceneCatalogue c;
        c.addPlain<SceneHO_1, SceneHO_2, SceneHO_3, SceneHO_4, SceneHO_5, SceneHO_6, SceneHO_7,
                   SceneHO_8, SceneHO_9, SceneHO_10, SceneHO_11, SceneHO_12, SceneHO_13, SceneHO_14,
                   SceneHO_15, SceneHO_16>();
        // Story index to art number: index 0 is scene 13, the pier fair, and index 2 is scene 1.
        // Each number appears once.
        c.setOrder({13, 15, 1, 4, 5, 6, 7, 9, 2, 8, 14, 3, 10, 11, 12, 16});
        return c;
    }();
    return catalogue;
}

}  // namespace tarrowind::HO
