#pragma once
// Velmora's scene classes that only register their scene (art number and story search type),
// with the small steps of their own: scene 4 ends the first-play tips, the torch scenes ("_hide",
// played in story mode) add their spy glass. Scene 1, with its zoom tip, has a file of its own.
#include "engine/level/SceneCatalogue.h"
#include "engine/level/SpyGlassHoScenes.h"

namespace velmora::HO {

// Scene 2: the kitchen.
class SceneHO_2 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_2() : CatalogueScene({2, engine::HoType::WORDS}) {}
};

// Scene 3: the library.
class SceneHO_3 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_3() : CatalogueScene({3, engine::HoType::SHAPES}) {}
};

// Scene 4: the laboratory.
class SceneHO_4 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_4() : CatalogueScene({4, engine::HoType::WORDS}) {
        engine::endFirstPlayTipsPastFirstScene();
    }
};

// Scene 5: the wine cellar.
class SceneHO_5 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_5() : CatalogueScene({5, engine::HoType::IMAGES}) {}
};

// Scene 5: the torch variant of the wine cellar, played in story mode.
class SceneHO_5_hide : public engine::CatalogueScene<engine::SpyGlassHoScenes> {
  public:
    SceneHO_5_hide() : CatalogueScene({5, engine::HoType::IMAGES, true}) { makeSpyGlass(); }
};

// Scene 6: the tailor's shop.
class SceneHO_6 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_6() : CatalogueScene({6, engine::HoType::WORDS}) {}
};

// Scene 7: the toy shop.
class SceneHO_7 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_7() : CatalogueScene({7, engine::HoType::SHAPES}) {}
};

// Scene 8: the greenhouse.
class SceneHO_8 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_8() : CatalogueScene({8, engine::HoType::WORDS}) {}
};

// Scene 9: the market square.
class SceneHO_9 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_9() : CatalogueScene({9, engine::HoType::SHAPES}) {}
};

// Scene 10: the music room.
class SceneHO_10 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_10() : CatalogueScene({10, engine::HoType::WORDS}) {}
};

// Scene 11: the harbour at dusk.
class SceneHO_11 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_11() : CatalogueScene({11, engine::HoType::WORDS}) {}
};

// Scene 11: the torch variant of the harbour at dusk, played in story mode.
class SceneHO_11_hide : public engine::CatalogueScene<engine::SpyGlassHoScenes> {
  public:
    SceneHO_11_hide() : CatalogueScene({11, engine::HoType::WORDS, true}) { makeSpyGlass(); }
};

// Scene 12: the forge.
class SceneHO_12 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_12() : CatalogueScene({12, engine::HoType::SHAPES}) {}
};

// Scene 13: the bakery.
class SceneHO_13 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_13() : CatalogueScene({13, engine::HoType::WORDS}) {}
};

// Scene 14: the old mine.
class SceneHO_14 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_14() : CatalogueScene({14, engine::HoType::WORDS}) {}
};

// Scene 14: the torch variant of the old mine, played in story mode.
class SceneHO_14_hide : public engine::CatalogueScene<engine::SpyGlassHoScenes> {
  public:
    SceneHO_14_hide() : CatalogueScene({14, engine::HoType::WORDS, true}) { makeSpyGlass(); }
};

// Scene 15: the castle hall.
class SceneHO_15 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_15() : CatalogueScene({15, engine::HoType::IMAGES}) {}
};

// Scene 16: the clockmaker's workshop.
class SceneHO_16 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_16() : CatalogueScene({16, engine::HoType::WORDS}) {}
};

// Scene 17: the forest at night.
class SceneHO_17 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_17() : CatalogueScene({17, engine::HoType::SHAPES}) {}
};

// Scene 17: the torch variant of the forest at night, played in story mode.
class SceneHO_17_hide : public engine::CatalogueScene<engine::SpyGlassHoScenes> {
  public:
    SceneHO_17_hide() : CatalogueScene({17, engine::HoType::SHAPES, true}) { makeSpyGlass(); }
};

// Scene 18: the theatre backstage.
class SceneHO_18 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_18() : CatalogueScene({18, engine::HoType::WORDS}) {}
};

// Scene 19: the observatory.
class SceneHO_19 : public engine::CatalogueScene<engine::BaseHO> {
  public:
    SceneHO_19() : CatalogueScene({19, engine::HoType::WORDS}) {}
};

}  // namespace velmora::HO
