#pragma once
// The pack launcher's content: the intro clip, the layout of the category screen and its
// pictures, drawn in the styles of the three games' front screens.
#include <filesystem>

#include <nlohmann/json.hpp>

namespace launcherart {

// The art manifest holding the intro clip "menu_a".
nlohmann::json introManifest();
// The pack menu layout: one object whose "assets" list holds the entries in drawing order.
nlohmann::json categoryLayout();
// s1.png, s2.png, s3.png (the game tiles), logo.png, play.png and moreGames.png.
bool writeCategoryPictures(const std::filesystem::path& folder);

}  // namespace launcherart
