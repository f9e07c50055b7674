#pragma once
// The front-screen art of each game as an art manifest.
#include <string>

#include <nlohmann/json.hpp>

#include "gameart/Recipe.h"

namespace gameart {

// "velmora", "tarrowind" or "ossenby"; null for another name.
nlohmann::json frontManifest(const std::string& game);
// The look of a game's buttons and switches.
ButtonStyle buttonStyleOf(const std::string& game);

}  // namespace gameart
