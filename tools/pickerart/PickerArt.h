#pragma once
// The multi-game picker's art: its manifest (backdrop, header, page decoration and buttons,
// drawn as vector recipes) and the pictures of the game tiles and store cards.
#include <filesystem>

#include <nlohmann/json.hpp>

namespace pickerart {

nlohmann::json manifest();
// tile_<game>.png and card_<game>.png for each game.
bool writePictures(const std::filesystem::path& folder);

}  // namespace pickerart
