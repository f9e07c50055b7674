/*
 * Builds a dialog from a fixed name and the active variant's layout; the shared base places
 * everything and sends the button payloads.
 */
#include "engine/screens/ContinueNewGameScreen.h"

#include "engine/core/Constants.h"
#include "engine/core/GameVariant.h"

namespace engine {

ContinueNewGameScreen::ContinueNewGameScreen(std::shared_ptr<const runtime::SymbolLibrary> library)
    : DialogScreen("ContinueNewGameScreen", Constants::variant().screens.continueNewGame,
                   std::move(library)) {}

}  // namespace engine
