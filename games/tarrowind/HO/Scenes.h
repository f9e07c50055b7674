#pragma once
// Tarrowind's scene classes that only register their scene (art number and story search type);
// scene 4 also ends the first-play tips. Scene 13, with its zoom tip, has a file of its own.
#include "engine/level/SceneCatalogue.h"

namespace tarrowind::HO {

// Scene 1: the lighthouse lamp room.
class SceneHO_1 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_1() : CatalogueScene({1, engine::HoType::WORDS}) {}
};

// Scene 2: the harbour dock.
class SceneHO_2 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_2() : CatalogueScene({2, engine::HoType::WORDS}) {}
};

// Scene 3: the fish market.
class SceneHO_3 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_3() : CatalogueScene({3, engine::HoType::SHAPES}) {}
};

// Scene 4: the captain's cabin.
class SceneHO_4 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_4() : CatalogueScene({4, engine::HoType::WORDS}) {
        engine::endFirstPlayTipsPastFirstScene();
    }
};

// Scene 5: the sandy beach.
class SceneHO_5 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_5() : CatalogueScene({5, engine::HoType::IMAGES}) {}
};

// Scene 6: the seaside tavern.
class SceneHO_6 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_6() : CatalogueScene({6, engine::HoType::WORDS}) {}
};

// Scene 7: the boathouse.
class SceneHO_7 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_7() : CatalogueScene({7, engine::HoType::SHAPES}) {}
};

// Scene 8: the cottage kitchen.
class SceneHO_8 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_8() : CatalogueScene({8, engine::HoType::WORDS}) {}
};

// Scene 9: the rock pools.
class SceneHO_9 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_9() : CatalogueScene({9, engine::HoType::SHAPES}) {}
};

// Scene 10: the cliff-top garden.
class SceneHO_10 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_10() : CatalogueScene({10, engine::HoType::WORDS}) {}
};

// Scene 11: the lifeboat station.
class SceneHO_11 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_11() : CatalogueScene({11, engine::HoType::WORDS}) {}
};

// Scene 12: the sea cave.
class SceneHO_12 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_12() : CatalogueScene({12, engine::HoType::SHAPES}) {}
};

// Scene 14: the shipyard.
class SceneHO_14 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_14() : CatalogueScene({14, engine::HoType::WORDS}) {}
};

// Scene 15: the weather station.
class SceneHO_15 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_15() : CatalogueScene({15, engine::HoType::IMAGES}) {}
};

// Scene 16: the chart room.
class SceneHO_16 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_16() : CatalogueScene({16, engine::HoType::IMAGES}) {}
};

}  // namespace tarrowind::HO
