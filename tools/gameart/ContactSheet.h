#pragma once
// One picture of every scene of a game in one search type, for looking at them all at once:
// each scene drawn as the player first sees it, the items of that search type framed.
#include <filesystem>
#include <string>

namespace gameart {

// Writes <out>/<game>_<type>.png for each search type of the game, from the committed data
// in <games>/<game>/generated/. False when a picture cannot be written.
bool writeContactSheets(const std::filesystem::path& games, const std::string& game,
                        const std::filesystem::path& out);

}  // namespace gameart
