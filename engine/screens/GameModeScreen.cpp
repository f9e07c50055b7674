/*
 * Passes a fixed name and the active variant's mode layout to the shared dialog base, which does
 * the rest.
 */
#include "engine/screens/GameModeScreen.h"

#include "engine/core/Constants.h"
#include "engine/core/GameVariant.h"

namespace engine {

GameModeScreen::GameModeScreen(std::shared_ptr<const runtime::SymbolLibrary> library)
    : DialogScreen("GameModeScreen", Constants::variant().screens.gameMode, std::move(library)) {}

}  // namespace engine
