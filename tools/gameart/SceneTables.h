#pragma once
// The scene layout tables of every scene of the three games and the art they name: each
// table keeps the counts, order and deviations of its scene; the items are words of the
// scene's place, placed so that each is hidden but findable (measured on the drawn pictures).
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace gameart {

// Adds the scene art of a game (backdrops, foreground pieces, items, shadows, panel pictures,
// torch) to `symbols` and writes its tables as <scenes>/SceneHO_<n>.xml. False on a write error.
bool addSceneArt(const std::string& game, nlohmann::json& symbols,
                 const std::filesystem::path& scenes);

}  // namespace gameart
