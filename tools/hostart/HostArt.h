#pragma once
// The host's own art, in the pack's look: the newsletter opt-in dialogue modules (landscape
// and portrait data bundles with "btn_signUp" and "btn_noThanks"), the e-mail button's
// picture and the more-games page's offline pictures.
#include <filesystem>

#include <nlohmann/json.hpp>

namespace hostart {

// The opt-in module drawn for a stage of that size (1024 x 600 or 600 x 1024).
nlohmann::json optInModule(double width, double height);
// emailButton.png, moregamesL.jpg and moregamesP.jpg.
bool writePictures(const std::filesystem::path& folder);

}  // namespace hostart
