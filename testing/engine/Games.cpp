/*
 * Maps each Game value to the variant that its game module provides; Velmora leaves the switch by
 * break and so shares the final return with values outside the enumeration.
 */
#include "testing/engine/Games.h"

#include "ossenby/Variant.h"
#include "tarrowind/Variant.h"
#include "velmora/Variant.h"

namespace engine::testing {

const GameVariant& variantOf(Game game) {
    switch (game) {
        case Game::Tarrowind:
            return tarrowind::gameVariant();
        case Game::Ossenby:
            return ossenby::gameVariant();
        case Game::Velmora:
            break;
    }
    return velmora::gameVariant();
}

std::string_view nameOf(Game game) {
    return variantOf(game).settings.gameName;
}

}  // namespace engine::testing
