#pragma once
// Ossenby's scene classes that only register their scene (art number; no story mode). Scene 4,
// with its zoom tip, has a file of its own.
#include "engine/level/SceneCatalogue.h"

namespace ossenby::HO {

// Scene 1: the farmyard.
class SceneHO_1 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_1() : CatalogueScene({1, std::nullopt}) {}
};

// Scene 2: the classroom.
class SceneHO_2 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_2() : CatalogueScene({2, std::nullopt}) {}
};

// Scene 3: the village bakery.
class SceneHO_3 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_3() : CatalogueScene({3, std::nullopt}) {}
};

// Scene 5: the post office.
class SceneHO_5 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_5() : CatalogueScene({5, std::nullopt}) {}
};

// Scene 6: the toy workshop.
class SceneHO_6 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_6() : CatalogueScene({6, std::nullopt}) {}
};

// Scene 7: the greengrocer.
class SceneHO_7 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_7() : CatalogueScene({7, std::nullopt}) {}
};

// Scene 8: the picnic meadow.
class SceneHO_8 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_8() : CatalogueScene({8, std::nullopt}) {}
};

// Scene 9: the fire station.
class SceneHO_9 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_9() : CatalogueScene({9, std::nullopt}) {}
};

// Scene 10: the flower shop.
class SceneHO_10 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_10() : CatalogueScene({10, std::nullopt}) {}
};

// Scene 11: the ice-cream café.
class SceneHO_11 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_11() : CatalogueScene({11, std::nullopt}) {}
};

// Scene 12: the village fair.
class SceneHO_12 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_12() : CatalogueScene({12, std::nullopt}) {}
};

// Scene 13: the camping site.
class SceneHO_13 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_13() : CatalogueScene({13, std::nullopt}) {}
};

// Scene 14: the living room.
class SceneHO_14 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_14() : CatalogueScene({14, std::nullopt}) {}
};

}  // namespace ossenby::HO
