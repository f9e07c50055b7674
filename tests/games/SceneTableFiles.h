#pragma once
// The games' committed scene layout tables, read from the source tree.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/SceneTable.h"
#include "testing/GeneratedData.h"

namespace gamestest {

// The game's generated data: its art in art/, its scene tables in scenes/.
inline std::filesystem::path gameFolder(const std::string& game) {
    return runtime::testing::generatedFolder("games/" + game);
}

// Loads game's table for scene art into doc.
inline void loadSceneFile(pugi::xml_document& doc, const std::string& game, int art) {
    std::ifstream in(gameFolder(game) / "scenes" / ("SceneHO_" + std::to_string(art) + ".xml"));
    std::stringstream text;
    text << in.rdbuf();
    engine::loadSceneTable(doc, text.str());
}

inline std::vector<engine::AssetEntry> readSceneTable(const std::string& game, int art) {
    pugi::xml_document doc;
    loadSceneFile(doc, game, art);
    std::vector<engine::AssetEntry> out;
    for (const auto& n : engine::assetNodes(doc)) out.push_back(engine::readAssetEntry(n));
    return out;
}

}  // namespace gamestest
