/*
 * Brings up a game module in a fixed order and returns 0 on success. Engine state is reset for the
 * variant first, because the game's root, made last, relies on those settings. If the bridge class
 * cannot be registered, the start ends with 1 before the art is loaded or a root is made.
 */
#include "engine/GameModule.h"

#include <string>

#include "bridge/BridgeRegistration.h"
#include "engine/GameMain.h"
#include "engine/core/Constants.h"
#include "engine/core/EngineState.h"
#include "engine/level/TestLevel.h"
#include "runtime/art/SymbolLibrary.h"
#include "runtime/core/Log.h"
#include "runtime/module/Module.h"

namespace engine {

std::shared_ptr<runtime::SymbolLibrary> loadGameArt(std::string_view artFolder) {
    return runtime::SymbolLibrary::fromPackage(std::string(artFolder) + "/manifest.json");
}

int startGameModule(runtime::ModuleContext& ctx, const GameModuleSpec& spec) {
    resetEngineState(spec.variant);
    if (!bridge::registerQVGameAPI(ctx)) {
        runtime::logError("GameModule", "the bridge class cannot be registered");
        return 1;
    }
    const auto art = loadGameArt(spec.artFolder);
    // The module's library: its screens and its sounds (Sounds' default source) come from it.
    runtime::SymbolLibrary::registerLibrary(ctx.owner(), art);
    ctx.setFrameRate(kGameFrameRate);
    ctx.setStageSize(Constants::SCENE_WIDTH, Constants::SCENE_HEIGHT);
    // The test level is registered only when the spec names a table; the default is empty.
    if (!spec.testLevelTable.empty()) registerTestLevel(ctx, spec.testLevelTable, spec.scenes);
    ctx.setRoot(spec.makeMain());
    return 0;
}

}  // namespace engine
