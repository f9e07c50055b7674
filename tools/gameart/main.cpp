// qvgameart <games folder>: writes each game's front-screen art manifest and its two sounds
// into <games folder>/<game>/art/. The output is committed; the build does not run this.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "gameart/FrontArt.h"
#include "gameart/Synth.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qvgameart <games folder>\n");
        return 2;
    }
    const std::filesystem::path games = argv[1];
    for (const char* game : {"velmora", "tarrowind", "ossenby"}) {
        const auto art = games / game / "art";
        std::filesystem::create_directories(art);
        std::ofstream manifest(art / "manifest.json", std::ios::trunc);
        manifest << gameart::frontManifest(game).dump(1) << '\n';
        const bool ok =
            static_cast<bool>(manifest) &&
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
