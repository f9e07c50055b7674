// qvoverlayart <engagement folder>: draws the host's own overlay packs and writes them into
// <engagement folder>/generated/packs. The output is committed; the build does not run this.
#include <cstdio>
#include <filesystem>

#include "overlayart/OverlayArt.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qvoverlayart <engagement folder>\n");
        return 2;
    }
    const auto packs = std::filesystem::path(argv[1]) / "generated" / "packs";
    std::filesystem::create_directories(packs);
    if (!overlayart::writePacks(packs)) {
        std::fprintf(stderr, "cannot write the overlay packs in %s\n", packs.c_str());
        return 1;
    }
    std::printf("wrote %s\n", packs.c_str());
    return 0;
}
