#pragma once
// The start of a game module: its engine state at load values for the game's variant, the
// bridge class in its class space, its art library from the packaged files, its frame rate and
// stage size, its root.
#include <functional>
#include <memory>
#include <string_view>

namespace runtime {
class ModuleContext;
class SymbolLibrary;
}  // namespace runtime

namespace engine {

struct GameVariant;
struct SceneCatalogue;

class GameMain;

struct GameModuleSpec {
    const GameVariant& variant;  // the game's own, alive as long as the module
    std::string_view artFolder;  // packaged folder holding manifest.json
    std::function<std::shared_ptr<GameMain>()> makeMain;
    std::string_view testLevelTable = {};    // the test level a developer's runner can open
    const SceneCatalogue* scenes = nullptr;  // the scene classes it can open as well
};

inline constexpr double kGameFrameRate = 30;

// 0 on success; non-zero fails the load (logged).
int startGameModule(runtime::ModuleContext& ctx, const GameModuleSpec& spec);

// The art library of a packaged art folder; an empty library (logged) when it is missing.
std::shared_ptr<runtime::SymbolLibrary> loadGameArt(std::string_view artFolder);

}  // namespace engine
