#pragma once
// A level built from a small table of the game's own items, opened straight from the player:
// it skips the menus and plays one scene play with a chosen play mode, search type and
// difficulty, then plays it again after each finish or time-up.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/BaseHO.h"

namespace runtime {
class ModuleContext;
}

namespace engine {

// The class a game module registers so that a developer's runner can open its test level:
// static method "open"(mode, search type, difficulty), each a name as parseLevelChoice takes.
inline constexpr const char* kTestLevelClass = "com.quillvane.engine.TestLevel";

struct LevelChoice {
    std::uint32_t gameMode = 1;    // GameMode::ARCADE
    std::uint32_t hoType = 0;      // HoType::IMAGES
    std::uint32_t difficulty = 1;  // DifficultLevel::NORMAL
};

// "story" | "arcade", "images" | "shapes" | "words" | "anagram" (game B), "casual" | "normal" |
// "expert"; nullopt (logged) for anything else or a choice the running game does not have.
std::optional<LevelChoice> parseLevelChoice(std::string_view mode, std::string_view search,
                                            std::string_view difficulty);

class TestLevel : public BaseHO {
  public:
    explicit TestLevel(std::string_view table,
                       std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);
};

// Sets the choice, takes the menu away and shows the level on the game's root.
std::shared_ptr<TestLevel> openTestLevel(std::string_view table, const LevelChoice& choice);

// Registers kTestLevelClass in the module's class space, opening levels of this table.
void registerTestLevel(runtime::ModuleContext& ctx, std::string_view table);

}  // namespace engine
