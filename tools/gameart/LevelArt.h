#pragma once
// The art of a level in each game, in the style of its front screens: the item panel with its
// clock, buttons and recharge clip, the hint sparkle, the items of the test level and its
// backdrop, and the test level's scene layout table.
#include <string>

#include <nlohmann/json.hpp>

namespace gameart {

// Adds the level symbols of a game to its manifest's symbols.
void addLevelArt(const std::string& game, nlohmann::json& symbols);

// The test level's scene layout table (a backdrop, the items in pool order, a foreground).
std::string testLevelTable(const std::string& game);

}  // namespace gameart
