#include "Catalogue.h"

#include "SceneHO_1.h"
#include "SceneHO_10.h"
#include "SceneHO_11.h"
#include "SceneHO_12.h"
#include "SceneHO_13.h"
#include "SceneHO_14.h"
#include "SceneHO_15.h"
#include "SceneHO_16.h"
#include "SceneHO_2.h"
#include "SceneHO_3.h"
#include "SceneHO_4.h"
#include "SceneHO_5.h"
#include "SceneHO_6.h"
#include "SceneHO_7.h"
#include "SceneHO_8.h"
#include "SceneHO_9.h"

namespace tarrowind::HO {

const engine::SceneCatalogue& sceneCatalogue() {
    static const engine::SceneCatalogue catalogue = [] {
        engine::SceneCatalogue c;
        c.plain[1] = [] { return std::make_shared<SceneHO_1>(); };
        c.plain[2] = [] { return std::make_shared<SceneHO_2>(); };
        c.plain[3] = [] { return std::make_shared<SceneHO_3>(); };
        c.plain[4] = [] { return std::make_shared<SceneHO_4>(); };
        c.plain[5] = [] { return std::make_shared<SceneHO_5>(); };
        c.plain[6] = [] { return std::make_shared<SceneHO_6>(); };
        c.plain[7] = [] { return std::make_shared<SceneHO_7>(); };
        c.plain[8] = [] { return std::make_shared<SceneHO_8>(); };
        c.plain[9] = [] { return std::make_shared<SceneHO_9>(); };
        c.plain[10] = [] { return std::make_shared<SceneHO_10>(); };
        c.plain[11] = [] { return std::make_shared<SceneHO_11>(); };
        c.plain[12] = [] { return std::make_shared<SceneHO_12>(); };
        c.plain[13] = [] { return std::make_shared<SceneHO_13>(); };
        c.plain[14] = [] { return std::make_shared<SceneHO_14>(); };
        c.plain[15] = [] { return std::make_shared<SceneHO_15>(); };
        c.plain[16] = [] { return std::make_shared<SceneHO_16>(); };

        c.sceneIndex[1] = 2;
        c.sceneIndex[2] = 8;
        c.sceneIndex[3] = 11;
        c.sceneIndex[4] = 3;
        c.sceneIndex[5] = 4;
        c.sceneIndex[6] = 5;
        c.sceneIndex[7] = 6;
        c.sceneIndex[8] = 9;
        c.sceneIndex[9] = 7;
        c.sceneIndex[10] = 12;
        c.sceneIndex[11] = 13;
        c.sceneIndex[12] = 14;
        c.sceneIndex[13] = 0;
        c.sceneIndex[14] = 10;
        c.sceneIndex[15] = 1;
        c.sceneIndex[16] = 15;
        return c;
    }();
    return catalogue;
}

}  // namespace tarrowind::HO
