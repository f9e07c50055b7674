#pragma once
// The art of each game's flow screens (dialogs, search-type choice, message box, map, point
// summary, cut scenes) as art-manifest symbols, and the map's scene layout table with the
// places of its marks, written as a header beside the game's classes.
#include <string>

#include <nlohmann/json.hpp>

namespace gameart {

void addFlowArt(const std::string& game, nlohmann::json& symbols);
// The game's MapTable.h: kMapTable, kMapMarks and the total score text's place.
std::string mapTableHeader(const std::string& game);

}  // namespace gameart
