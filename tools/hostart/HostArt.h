#pragma once
// The host's own art, in the pack's look: the newsletter opt-in and the reward dialogue modules
// (landscape and portrait data bundles with the named parts the host binds), the e-mail button's
// picture and the more-games page's offline pictures.
#include <filesystem>

#include <nlohmann/json.hpp>

namespace hostart {

// The opt-in module drawn for a stage of that size (1024 x 600 or 600 x 1024).
nlohmann::json optInModule(double width, double height);
// The reward opt-in dialogue module ("brandOptIn-*", a three-frame dialog) and the success and
// failure overlays ("rewardSuccess-*", "rewardFailure-*") for a stage of that size.
nlohmann::json rewardOptInModule(double width, double height);
nlohmann::json rewardResultModule(double width, double height, bool success);
// emailButton.png, the reward programmes' badges (lootsieOverlay.png, storeButton.png),
// moregamesL.jpg, moregamesP.jpg and the packaged house-advert feeds with
// their pictures (ads/).
bool writePictures(const std::filesystem::path& folder);

}  // namespace hostart
