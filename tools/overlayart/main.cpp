// qvoverlayart <engagement folder>: draws the host's own overlay packs and writes them into
// <engagement folder>/generated/packs, and the quick launch's settings button into
// <engagement folder>/generated/pictures. The output is committed; the build does not run this.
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
    const auto pictures = std::filesystem::path(argv[1]) / "generated" / "pictures";
    if (!overlayart::writePacks(packs) || !overlayart::writePictures(pictures)) {
        std::fprintf(stderr, "cannot write the overlay art in %s\n", argv[1]);
        return 1;
    }
    std::printf("wrote %s\n", packs.c_str());
    return 0;
}
