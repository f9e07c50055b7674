// qvgameart <games folder>: writes each game's art manifest (front screens and scenes) and its
// two sounds into <games folder>/<game>/art/, and its scene layout tables into
// <games folder>/<game>/scenes/. The output is committed; the build does not run this.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/SceneTable.h"
#include "engine/testing/SceneCoverage.h"
#include "runtime/art/SymbolLibrary.h"

#include "gameart/FrontArt.h"
#include "gameart/SceneTables.h"
#include "gameart/Synth.h"

// qvgameart --snapshot <games folder> <game> <art number> <out.png>: draws one scene's table.
static int snapshot(char** argv) {
    const std::filesystem::path games = argv[2];
    const std::string game = argv[3];
    auto lib = runtime::SymbolLibrary::fromManifest(games / game / "art" / "manifest.json");
    std::ifstream in(games / game / "scenes" / ("SceneHO_" + std::string(argv[4]) + ".xml"));
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    pugi::xml_document doc;
    engine::loadSceneTable(doc, xml);
    std::vector<engine::AssetEntry> entries;
    for (const auto& n : engine::assetNodes(doc)) entries.push_back(engine::readAssetEntry(n));
    return engine::testing::drawTable(*lib, entries).writePng(argv[5]) ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc == 6 && std::string(argv[1]) == "--snapshot") return snapshot(argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: qvgameart <games folder>\n");
        return 2;
    }
    const std::filesystem::path games = argv[1];
    for (const char* game : {"velmora", "tarrowind", "ossenby"}) {
        const auto art = games / game / "art";
        std::filesystem::create_directories(art);
        std::ofstream manifest(art / "manifest.json", std::ios::trunc);
        nlohmann::json symbols = gameart::frontManifest(game);
        const bool scenes = gameart::addSceneArt(game, symbols["symbols"], games / game / "scenes");
        manifest << symbols.dump(1) << '\n';
        const bool ok =
            scenes && static_cast<bool>(manifest) &&
            gameart::writeWav(art / "muza.wav", gameart::renderTune(gameart::musicOf(game))) &&
            gameart::writeWav(art / "takeitem.wav",
                              gameart::renderChime(gameart::chimeRootOf(game)));
        if (!ok) {
            std::fprintf(stderr, "cannot write the art of %s in %s\n", game, art.c_str());
            return 1;
        }
        std::printf("wrote %s\n", art.c_str());
    }
    return 0;
}
