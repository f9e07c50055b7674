#pragma once
// The pack's three games by name, for tests and benchmarks that run the engine as each of them:
// each game's variant, as its module hands it to the engine.
#include <cstdint>
#include <string_view>

#include "engine/core/GameVariant.h"

namespace engine::testing {

enum class Game : std::uint8_t { Velmora, Tarrowind, Ossenby };

inline constexpr Game kGames[] = {Game::Velmora, Game::Tarrowind, Game::Ossenby};

const GameVariant& variantOf(Game game);
// The game's name ("Velmora"), as its variant gives it.
std::string_view nameOf(Game game);

}  // namespace engine::testing
