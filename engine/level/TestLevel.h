#pragma once
// A level built from a small table of the game's own items, opened straight from the player:
// it skips the menus and plays one scene play with a chosen play mode, search type and
// difficulty, then plays it again after each finish or time-up.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/level/BaseHO.h"

namespace runtime {
class ModuleContext;
}

namespace engine {

struct SceneCatalogue;

// The class a game module registers so that a developer's runner can open its test level:
// static method "open"(mode, search type, difficulty), each a name as parseLevelChoice takes,
// and any scene of its catalogue: "openScene"(art number, mode, search type, difficulty).
inline constexpr const char* kTestLevelClass = "com.quillvane.engine.TestLevel";

struct LevelChoice {
    std::uint32_t gameMode = 1;    // GameMode::ARCADE
    std::uint32_t hoType = 0;      // HoType::IMAGES
    std::uint32_t difficulty = 1;  // DifficultLevel::NORMAL
};

// "story" | "arcade", "images" | "shapes" | "words" | "anagram" (with anagrams), "casual" |
// "normal" | "expert"; nullopt (logged) for anything else or a choice the running game does
// not have.
std::optional<LevelChoice> parseLevelChoice(std::string_view mode, std::string_view search,
                                            std::string_view difficulty);

class TestLevel : public BaseHO {
  public:
    explicit TestLevel(std::string_view table,
                       std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);
};

// Sets the choice, takes the menu away and shows the level on the game's root.
std::shared_ptr<TestLevel> openTestLevel(std::string_view table, const LevelChoice& choice);

// Sets the choice, takes the menu away and shows the scene of that art number on the game's
// root (in story mode, its torch scene where there is one); it plays again after each
// finish or time-up. Null (logged) for a number the catalogue does not hold.
std::shared_ptr<BaseHO> openScene(const SceneCatalogue& scenes, int art, const LevelChoice& choice);

// Registers kTestLevelClass in the module's class space, opening levels of this table and,
// when given, the scenes of the catalogue.
void registerTestLevel(runtime::ModuleContext& ctx, std::string_view table,
                       const SceneCatalogue* scenes = nullptr);

}  // namespace engine
