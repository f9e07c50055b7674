#include "Catalogue.h"

#include "SceneHO_1.h"
#include "SceneHO_10.h"
#include "SceneHO_11.h"
#include "SceneHO_12.h"
#include "SceneHO_13.h"
#include "SceneHO_14.h"
#include "SceneHO_2.h"
#include "SceneHO_3.h"
#include "SceneHO_4.h"
#include "SceneHO_5.h"
#include "SceneHO_6.h"
#include "SceneHO_7.h"
#include "SceneHO_8.h"
#include "SceneHO_9.h"

namespace ossenby::HO {

const engine::SceneCatalogue& sceneCatalogue() {
    static const engine::SceneCatalogue catalogue = [] {
        engine::SceneCatalogue c;
        c.addPlain<SceneHO_1, SceneHO_2, SceneHO_3, SceneHO_4, SceneHO_5, SceneHO_6, SceneHO_7,
                   SceneHO_8, SceneHO_9, SceneHO_10, SceneHO_11, SceneHO_12, SceneHO_13,
                   SceneHO_14>();
        c.setOrder({4, 1, 3, 6, 7, 13, 2, 5, 14, 8, 12, 9, 10, 11});
        return c;
    }();
    return catalogue;
}

}  // namespace ossenby::HO
