/*
 * Builds the difficulty choice and settles once, in the constructor, whether Expert is open; a
 * finished flag set later shows only on a newly built screen.
 */
#include "engine/screens/DifficultLevelScreen.h"

#include "engine/core/Constants.h"
#include "engine/core/GameVariant.h"
#include "engine/flow/BaseController.h"

namespace engine {

bool expertAvailable() {
    const BaseController* c = BaseController::instance();
    // Without a controller or a record Expert counts as closed, whatever the flag says.
    return c && c->gameInfo && Constants::isFinishedCasualNormal;
}

DifficultLevelScreen::DifficultLevelScreen(std::shared_ptr<const runtime::SymbolLibrary> library)
    : DialogScreen("DifficultLevelScreen", Constants::variant().screens.difficulty,
                   std::move(library)) {
    if (!expertAvailable()) {
        lock("Expert", 0.8, 0xCCCCCC);
        expertLocked_ = true;
    }
}

}  // namespace engine
