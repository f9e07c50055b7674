/*
 * Builds the table that leads from a scene number to the class that plays it, once, on the first
 * call. The plain scenes are added as one list of types, four numbers also get a torch variant,
 * and the order is set last.
 */
#include "Catalogue.h"

#include "SceneHO_1.h"
#include "Scenes.h"

namespace velmora::HO {

const engine::SceneCatalogue& sceneCatalogue() {
    // The lambda fills a local catalogue and returns it, so the static can be const and is never
    // seen half filled.
    static const engine::SceneCatalogue catalogue = [] {
        engine::SceneCatalogue c;
        c.addPlain<SceneHO_1, SceneHO_2, SceneHO_3, SceneHO_4, SceneHO_5, SceneHO_6, SceneHO_7,
                   SceneHO_8, SceneHO_9, SceneHO_10, SceneHO_11, SceneHO_12, SceneHO_13, SceneHO_14,
                   SceneHO_15, SceneHO_16, SceneHO_17, SceneHO_18, SceneHO_19>();
        // The key repeats the art number in the variant's own constructor, here 5, and each call
        // makes a new scene object.
        c.torch[5] = [] { return std::make_shared<SceneHO_5_hide>(); };
        c.torch[11] = [] { return std::make_shared<SceneHO_11_hide>(); };
        c.torch[14] = [] { return std::make_shared<SceneHO_14_hide>(); };
        c.torch[17] = [] { return std::make_shared<SceneHO_17_hide>(); };
        // These 19 numbers agree with sceneNumbers in Variant.cpp; a scene added here needs that
        // count raised too.
        c.setOrder({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
        return c;
    }();
    return catalogue;
}

}  // namespace velmora::HO
