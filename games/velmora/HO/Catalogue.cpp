#include "Catalogue.h"

#include "SceneHO_1.h"
#include "SceneHO_10.h"
#include "SceneHO_11.h"
#include "SceneHO_11_hide.h"
#include "SceneHO_12.h"
#include "SceneHO_13.h"
#include "SceneHO_14.h"
#include "SceneHO_14_hide.h"
#include "SceneHO_15.h"
#include "SceneHO_16.h"
#include "SceneHO_17.h"
#include "SceneHO_17_hide.h"
#include "SceneHO_18.h"
#include "SceneHO_19.h"
#include "SceneHO_2.h"
#include "SceneHO_3.h"
#include "SceneHO_4.h"
#include "SceneHO_5.h"
#include "SceneHO_5_hide.h"
#include "SceneHO_6.h"
#include "SceneHO_7.h"
#include "SceneHO_8.h"
#include "SceneHO_9.h"

namespace velmora::HO {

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
        c.plain[17] = [] { return std::make_shared<SceneHO_17>(); };
        c.plain[18] = [] { return std::make_shared<SceneHO_18>(); };
        c.plain[19] = [] { return std::make_shared<SceneHO_19>(); };
        c.torch[5] = [] { return std::make_shared<SceneHO_5_hide>(); };
        c.torch[11] = [] { return std::make_shared<SceneHO_11_hide>(); };
        c.torch[14] = [] { return std::make_shared<SceneHO_14_hide>(); };
        c.torch[17] = [] { return std::make_shared<SceneHO_17_hide>(); };
        c.sceneIndex[1] = 0;
        c.sceneIndex[2] = 1;
        c.sceneIndex[3] = 2;
        c.sceneIndex[4] = 3;
        c.sceneIndex[5] = 4;
        c.sceneIndex[6] = 5;
        c.sceneIndex[7] = 6;
        c.sceneIndex[8] = 7;
        c.sceneIndex[9] = 8;
        c.sceneIndex[10] = 9;
        c.sceneIndex[11] = 10;
        c.sceneIndex[12] = 11;
        c.sceneIndex[13] = 12;
        c.sceneIndex[14] = 13;
        c.sceneIndex[15] = 14;
        c.sceneIndex[16] = 15;
        c.sceneIndex[17] = 16;
        c.sceneIndex[18] = 17;
        c.sceneIndex[19] = 18;
        return c;
    }();
    return catalogue;
}

}  // namespace velmora::HO
