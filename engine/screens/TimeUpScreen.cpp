/*
 * Gives DialogScreen the screen's name and the current variant's timeUp layout, adding no
 * behaviour of its own.
 */
#include "engine/screens/TimeUpScreen.h"

#include "engine/core/Constants.h"
#include "engine/core/GameVariant.h"

namespace engine {

TimeUpScreen::TimeUpScreen(std::shared_ptr<const runtime::SymbolLibrary> library)
    : DialogScreen("TimeUpScreen", Constants::variant().screens.timeUp, std::move(library)) {}

}  // namespace engine
