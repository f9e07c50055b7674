#pragma once
// The pictures of the pack's three games as the launcher draws them behind its tiles, each in
// its game's front-screen style, and the small pieces of the pack's look that other pack
// screens share.
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/render/Surface.h"

namespace runtime {
class Sprite;
}

namespace launcherart {

inline constexpr double kStageW = 1024;
inline constexpr double kStageH = 600;
inline constexpr const char* kGold = "#f2c14e";
inline constexpr const char* kPlum = "#1d1434";
// The colours of the three games' gems: Ossenby, Tarrowind, Velmora.
inline constexpr const char* kGemColours[] = {"#ff7f11", "#1b998b", "#e8c15a"};

// A full-stage picture of the game ("velmora", "tarrowind" or "ossenby") with its title:
// Ossenby's village on the left, Tarrowind's coast in the middle, Velmora's town on the right.
// `over` is drawn over the scene.
std::shared_ptr<runtime::Sprite> gamePicture(const std::string& game,
                                             const nlohmann::json& over = nlohmann::json::array());

// The green play marker of the tiles, 208 x 68.
nlohmann::json playMarker();

std::shared_ptr<runtime::Sprite> build(const nlohmann::json& draw);
bool write(const runtime::Surface& s, const std::filesystem::path& file);

}  // namespace launcherart
