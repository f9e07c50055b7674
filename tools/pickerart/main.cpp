// qvpickerart <picker folder>: draws the multi-game picker's art and writes it into
// <picker folder>/generated/art: its manifest and the game pictures. The output is committed; the
// build does not run this.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "pickerart/PickerArt.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qvpickerart <picker folder>\n");
        return 2;
    }
    const auto art = std::filesystem::path(argv[1]) / "generated" / "art";
    std::filesystem::create_directories(art);
    std::ofstream out(art / "manifest.json", std::ios::trunc);
    out << pickerart::manifest().dump(1) << '\n';
    if (!out || !pickerart::writePictures(art)) {
        std::fprintf(stderr, "cannot write the picker's art in %s\n", art.c_str());
        return 1;
    }
    std::printf("wrote %s\n", art.c_str());
    return 0;
}
