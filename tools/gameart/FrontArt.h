#pragma once
// The front-screen art of each game as an art manifest.
#include <string>

#include <nlohmann/json.hpp>

namespace gameart {

// "velmora", "tarrowind" or "ossenby"; null for another name.
nlohmann::json frontManifest(const std::string& game);

}  // namespace gameart
