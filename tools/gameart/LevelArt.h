#pragma once
// The art of a level in each game, in the style of its front screens: the item panel with its
// clock, buttons and recharge clip, the hint sparkle, the items of the test level, its backdrop
// and foreground, and its scene layout table.
#include <string>

#include <nlohmann/json.hpp>

namespace gameart {

// Adds the level symbols of a game to its manifest's symbols.
void addLevelArt(const std::string& game, nlohmann::json& symbols);

// Adds the test level's backdrop and foreground to the manifest's symbols and returns its
// scene layout table (a backdrop, the items in pool order, a foreground). Called once the
// scenes' art is in: a scene's item of the same name redefines the item's picture.
std::string addTestLevel(const std::string& game, nlohmann::json& symbols);

}  // namespace gameart
